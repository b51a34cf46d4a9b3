#pragma once
// InteractableBed: sleeping fast-forwards the clock. The bed's state runs the game at time
// scale 25 until the day cycle's wake-up six in-game hours later.
//
// The sleep also ends, with time scale 1, when the day cycle is paused (its clock would never
// reach the wake-up) and when the state is left early; someone else changing the time scale
// (the game menu's pause) ends it too, leaving their time scale as they set it.

#include "game/agents/AgentActionSystem.h"
#include "game/agents/AgentInteractable.h"

namespace bm {

class InteractableBed : public AgentInteractable {
public:
    static constexpr float SleepTimeScale = 25.0f;
    static constexpr int SleepHours = 6;

    class AgentInteractionState : public AgentActionSystem::State {
    public:
        AgentInteractionContext iContext;
        bool waiting = true;

        explicit AgentInteractionState(AgentInteractionContext context) : iContext(std::move(context)) {}

        // Time scale 25 and the wake-up six hours on; without a day cycle, an error and no sleep.
        void OnEnter(Context& context) override;
        bool LateUpdate(Context& context) override;
        // Time scale 1 if the sleep is still running.
        void OnLeave(Context& context) override;
        // The day cycle's wake-up: time scale 1, done at the next late step.
        void WakeUp();

    private:
        // Ends the sleep; restores time scale 1 when it still is the sleep's.
        void EndSleep();
    };

    void OnAgentInteract(AgentInteractionContext context) override;
};

} // namespace bm
