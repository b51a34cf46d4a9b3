#pragma once
// GameIntroductor: the introduction of a new game in the first act. When the scene is not a
// continued game it runs, once:
//   7 s in   the easel card (a tutorial card with its hint arrow), unless the player has
//            already used the easel; unfolding it shows the guiding arrows, using the easel
//            cancels it and hides them;
//   then half a day on (dayLengthInSeconds x 0.5)
//            the register card (timed: characters of its text x 0.71 s, unfolded), with the
//            register highlighted, unless the register has been used.
// The arrows are hidden when the introductor is created.

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/progression/IntroductionInfo.h"

namespace bm {

class InformationInstance;
class InteractableEasel;
class TutorialArrows;

class GameIntroductor : public Behaviour {
public:
    static constexpr float EaselDelaySeconds = 7.0f;

    // --- editor fields -----------------------------------------------------------------------
    IntroductionInfo easelIntroduction;
    IntroductionInfo registerIntroduction;
    Ref<TutorialArrows> arrows;
    Ref<InteractableEasel> easel;

    // --- state -------------------------------------------------------------------------------
    Ref<InformationInstance> easelCard; // the easel card while it is in the feed
    RoutineHandle sequence;             // running while the introduction has more to show

    // Card time of the register card: characters of its text x 0.71 seconds.
    static float RegisterCardDuration(const std::string& text);

    void Awake() override;

private:
    Routine TutorialSequence();
    void ShowEaselCard();
    void ShowArrows(bool show);

    ListenerId easelListener_ = 0;
};

} // namespace bm
