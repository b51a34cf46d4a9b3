/*
 * Queues a state that speeds up time and stays current while its sleep lasts. `waiting` ties the
 * paths together: the delayed wake-up, a paused day cycle, a time scale changed elsewhere and an
 * early leave all clear it, and the late step returns it, so a cleared flag completes the state.
 */
#include "game/agents/InteractableBed.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "game/progression/DayCycle.h"

namespace bm {

BM_REGISTER_COMPONENT(InteractableBed, AgentInteractable) {}

void InteractableBed::OnAgentInteract(AgentInteractionContext context) {
    auto queue = context.actionQueue.lock();
    if (!queue) return;
    // `context` is moved away here, which is why the queue was locked from it beforehand.
    queue->QueueAction(std::make_shared<AgentInteractionState>(std::move(context)));
}

void InteractableBed::AgentInteractionState::OnEnter(Context&) {
    if (!waiting) return; // a sleep that has ended is not started again when uncovered
    DayCycle* day = DayCycle::instance();
    if (!day) {
        Log::Error("InteractableBed: no day cycle to wake the sleeper; not sleeping");
        waiting = false;
        return;
    }
    Time::timeScale = SleepTimeScale;
    // The event can outlive the state; through a weak handle it then does nothing.
    std::weak_ptr<State> self = weak_from_this();
    day->AddDelayedEvent(
        [self](const DayCycleEvent::Context&) {
            if (auto s = self.lock()) static_cast<AgentInteractionState*>(s.get())->WakeUp();
        },
        TimeSpan::FromHoursMinutes(SleepHours, 0));
}

bool InteractableBed::AgentInteractionState::LateUpdate(Context&) {
    if (waiting) {
        DayCycle* day = DayCycle::instance();
        if (!day || day->paused) EndSleep();
        else if (Time::timeScale != SleepTimeScale) waiting = false;
    }
    if (waiting) Log::Info("WAITY");
    return waiting;
}

void InteractableBed::AgentInteractionState::OnLeave(Context&) {
    // After a normal end `waiting` is already false, so this acts only on a sleep cut short.
    if (waiting) EndSleep();
}

void InteractableBed::AgentInteractionState::WakeUp() {
    if (!waiting) return;
    Log::Info("TRIGGERED");
    EndSleep();
}

void InteractableBed::AgentInteractionState::EndSleep() {
    // Undoes only the sleep's own scale: a 0 set meanwhile stays 0. The exact comparison works
    // because the same constant was assigned.
    if (Time::timeScale == SleepTimeScale) Time::timeScale = 1.0f;
    waiting = false;
}

} // namespace bm
