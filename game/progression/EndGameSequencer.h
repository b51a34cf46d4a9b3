#pragma once
// EndGameSequencer: the ending's course. On its first frame it records the scene as reached for
// the endless-mode menu, grants DiscoverAllEndings once all four final acts are won, and starts
// the sequence:
//
//   open CREDITS, fade its overlay in (backgroundFadeDuration)
//   → the epilogue's texts, if any → the scrolling credits, unless skipCredits
//   → with autoTransition: autoTransitionWaitTime s, then back to "main"
//
// Escape opens the game menu over the credits (one panel set, GAME_MENU | CREDITS), or closes
// it when it is open. Disabled, it resets the credits panel. Main thread.

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Routine.h"
#include "game/progression/EndScreenTextSequencePart.h"

#include <vector>

namespace bm {

class EndGameSequencer : public Behaviour {
public:
    // --- editor fields -----------------------------------------------------------------------
    bool skipCredits = false;
    float backgroundFadeDuration = 0.8f;
    bool useCustomBackgroundColor = false;
    Color backgroundColor;
    bool useCustomEpilogueColor = false;
    Color epilogueColor;
    std::vector<EndScreenTextSequencePart> epilogueText;
    bool autoTransition = false;
    float autoTransitionWaitTime = 15.0f;
    // --- state -------------------------------------------------------------------------------
    RoutineHandle sequence;
    bool sequenceDone = false; // the sequence has run to its end (before any automatic return)

    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    Routine Sequence();
};

} // namespace bm
