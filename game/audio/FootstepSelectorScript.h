#pragma once
// FootstepSelectorScript: on a floor's trigger zone, tagged with its floor kind ("Wood",
// "Stone", "Carpet", "Gravel", "QuietWood"). A character entering it walks with that floor's
// footsteps: the CustomerSoundPlayer and BrushmongerSoundScript among the entering object's
// children get their current sets.

#include "engine/core/Behaviour.h"
#include "engine/physics/Collider.h"

namespace bm {

class CustomerSoundPlayer;
class BrushmongerSoundScript;

class FootstepSelectorScript : public Behaviour {
public:
    void OnTriggerEnter(Ref<Collider> other);
    // The table by tag; false (nothing changed) for any other tag.
    static bool Select(const std::string& tag, CustomerSoundPlayer* customer, BrushmongerSoundScript* artist);
};

} // namespace bm
