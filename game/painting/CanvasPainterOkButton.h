#pragma once
// CanvasPainterOkButton: the easel screen's done button. With no free wall slot it shakes
// (trigger "Shake" on its own animator) and does nothing else; otherwise it sends
// "OnDoneButtonPressed" and then "PlayCompleteSound" upwards, both required to be received.

#include "engine/core/Behaviour.h"

namespace bm {

class CanvasPainterOkButton : public Behaviour {
public:
    // True when some wall slot in the loaded scenes has an empty container.
    static bool AnyFreeWallSlot();

    void Start() override;
    void OnClick();
};

} // namespace bm
