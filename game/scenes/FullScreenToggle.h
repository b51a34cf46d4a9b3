#pragma once
// FullScreenToggle: the settings panel's full-screen switch (desktop). The Toggle on the same
// object shows whether the window fills its display and switches it.

#include "engine/core/Behaviour.h"

namespace bm {

class FullScreenToggle : public Behaviour {
public:
    void Start() override;
};

} // namespace bm
