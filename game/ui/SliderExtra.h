#pragma once
// SliderExtra: makes its slider jump to where "Fire1" goes down inside it (on top of the
// slider's own dragging).

#include "engine/core/Behaviour.h"

namespace bm {

class Slider;

class SliderExtra : public Behaviour {
public:
    Ref<Slider> slider;

    void Awake() override;
    void Update() override;
};

} // namespace bm
