/*
 * Passes animation events on a customer's model up to the CustomerSoundPlayer above it, thinning
 * out the mumbles on the way.
 */
#include "game/audio/CustomerFootstepDelegator.h"

#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "game/audio/CustomerSoundPlayer.h"

namespace bm {

BM_REGISTER_COMPONENT(CustomerFootstepDelegator, Behaviour) {
    t.Message("PlayFootstepSound", &CustomerFootstepDelegator::PlayFootstepSound);
    t.Message("PlayQuietFootstepSound", &CustomerFootstepDelegator::PlayQuietFootstepSound);
    t.Message("PlayMumbleSound", &CustomerFootstepDelegator::PlayMumbleSound);
    t.Message("OnFootstep", &CustomerFootstepDelegator::OnFootstep);
}

// Looked up once; until then, or if no parent has the component, the calls below do nothing.
void CustomerFootstepDelegator::Start() { soundPlayer = GetComponentInParent<CustomerSoundPlayer>(); }

void CustomerFootstepDelegator::PlayFootstepSound() {
    if (CustomerSoundPlayer* p = soundPlayer.Get()) p->PlayFootstepSound();
}

void CustomerFootstepDelegator::PlayQuietFootstepSound() {
    if (CustomerSoundPlayer* p = soundPlayer.Get()) p->PlayQuietFootstepSound();
}

void CustomerFootstepDelegator::PlayMumbleSound() {
    CustomerSoundPlayer* p = soundPlayer.Get();
    // Passing the draw does not ensure a sound: the player still drops the mumble if the voice is
    // busy or a win scene is active.
    if (p && Random::Range(0.0f, 1.0f) < MumbleChance) p->PlayMumbleSound();
}

void CustomerFootstepDelegator::OnFootstep(std::string) { PlayFootstepSound(); }

} // namespace bm
