#pragma once
// PirateDresser: `pirateStuff` is active exactly in the pirate language "pi-to"; at start and
// on ChangeDress (a message a scene event may send).

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace bm {

class PirateDresser : public Behaviour {
public:
    Ref<GameObject> pirateStuff;

    void Start() override;
    void ChangeDress();
};

} // namespace bm
