/*
 * Runs a door as a timed sequence: Start blocks the passage and launches the routine, the routine
 * fires the trigger, and the "OnDoorOpen" message later lifts the block.
 */
#include "game/agents/OpenDelay.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"

namespace bm {

BM_REGISTER_COMPONENT(OpenDelay, Behaviour) {
    t.Field("block", &OpenDelay::block);
    t.Field("doorSound", &OpenDelay::doorSound);
    t.Field("delayAmt", &OpenDelay::delayAmt);
    t.Message("OnDoorOpen", &OpenDelay::OnDoorOpen);
    t.Message("PlayDoorSound", &OpenDelay::PlayDoorSound);
}

void OpenDelay::Start() {
    animator = GetComponent<Animator>();
    if (NavMeshObstacle* b = block.Get()) b->SetEnabled(true);
    StartRoutine(OpenLater());
}

Routine OpenDelay::OpenLater() {
    co_await Seconds{delayAmt};
    if (Animator* a = animator.Get()) a->SetTrigger("Trigger");
    Log::Info("Open!");
    // Lets the frame finish after the trigger before the animator's current state is read; the
    // length is only logged.
    co_await EndOfFrame{};
    if (Animator* a = animator.Get()) Log::Info("{}", a->GetCurrentAnimatorStateInfo(0).length);
    Log::Info("Done with animation!");
}

void OpenDelay::OnDoorOpen() {
    if (NavMeshObstacle* b = block.Get()) b->SetEnabled(false);
}

void OpenDelay::PlayDoorSound() {
    if (AudioSource* s = doorSound.Get()) s->Play();
}

} // namespace bm
