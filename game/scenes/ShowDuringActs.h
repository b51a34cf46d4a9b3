#pragma once
// ShowDuringActs: shows the UI under it only while an act runs (an act manager exists), through
// the CanvasGroup on the same object: the money and the clock stay off the main menu.

#include "engine/core/Behaviour.h"

namespace bm {

class ShowDuringActs : public Behaviour {
public:
    void LateUpdate() override;
};

} // namespace bm
