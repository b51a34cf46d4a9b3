#pragma once
// EaselRoom: the stand-alone easel room ("easel"), where the easel screen is used without the
// rest of the game. Whenever no visit is open it opens the screen (panel EASEL) on the room's
// easel for the painter figure, so a closed screen opens again on the same painting.

#include "engine/core/Behaviour.h"

namespace bm {

class InteractableEasel;

class EaselRoom : public Behaviour {
public:
    Ref<InteractableEasel> easel;
    Ref<Transform> painter; // the figure whose animator follows the brush

    void Update() override;
};

} // namespace bm
