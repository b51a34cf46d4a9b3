#pragma once
// Exit: on the scene object tagged "Exit", where customers leave. Its lock lets one agent at
// a time walk the entrance or head out.

#include "engine/core/Behaviour.h"

namespace bm {

class Exit : public Behaviour {
public:
    bool locked = false;
};

} // namespace bm
