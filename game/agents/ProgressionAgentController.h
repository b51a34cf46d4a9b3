#pragma once
// ProgressionAgentController: a progression visitor (a critic). Spawned by the story act's
// tracker, which sets `target` and listens to OnOpenReview before the first frame. It runs
// one objective, a sequence of eight states:
//
//   entrance walk (wobbling, holding the exit lock) → walk to the slot → turn to it →
//   viewing (its dialogues in speech bubbles) → walk to the exit → release the gallery →
//   leaving walk (wobbling, the entrance path reversed) → the review
//
// The review computes the critic's verdict for the painting's score, puts it with the
// painting into `uiStyle`, raises OnOpenReview (portrait, next scene, a set-up callback for
// the win panel), unpauses the day and destroys the visitor. A slot that lost its painting
// gives an empty verdict; the review still opens and the act can still progress.

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Sprite.h"
#include "game/agents/AgentActionSystem.h"
#include "game/agents/ProgressionAgentDialogue.h"
#include "game/platform/SteamIntegration.h"
#include "game/ui/WinUIConfiguration.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace bm {

class AudioSource;
class InteractablePainting;
class WinUI;

class ProgressionAgentController : public Behaviour {
public:
    using WinUISetup = std::function<void(WinUI*)>;
    using OpenReviewEvent = Event<std::shared_ptr<Sprite>, std::string, WinUISetup>;

    // --- editor fields -----------------------------------------------------------------------
    Ref<AgentActionSystem> agentActionSystem; // of the same object, taken at start
    SteamIntegration::Achivement achievementToTrigger = SteamIntegration::Achivement::None;
    std::string luaFile;                      // names the critic evaluator (without ".lua")
    std::shared_ptr<Sprite> sprite;           // portrait in the bubbles and with the review
    std::string nextLevel;                    // loaded by the main review button
    Ref<InteractablePainting> target;         // the slot to judge (set by the tracker)
    std::vector<ProgressionAgentDialogue> dialogues = DefaultDialogues();
    WinUIConfiguration uiStyle;
    std::string uiNextLevelButtonText;
    bool twoOptions = false;
    std::string secondaryNextLevel;
    std::string uiSecondaryNextLevelButtonText;
    Ref<AudioSource> criticVoiceSource;

    OpenReviewEvent OnOpenReview;

    // "..." after 1 s for 2 s, "I see." 3 s later for 5 s, then 2 s without a bubble.
    static std::vector<ProgressionAgentDialogue> DefaultDialogues();

    // Phones show the verdict's size tags this much larger.
    static constexpr float PhoneSizeFactor = 1.8f;
    // Every "<size=N>" of `text` as "<size=M>", M = N × factor in 32-bit float, truncated.
    static std::string ScaleSizeTags(const std::string& text, float factor);

    // The viewing (state 4): each dialogue's delay, then its bubble with the judged painting.
    Routine Viewing();

    void Start() override;

private:
    std::vector<AgentActionSystem::StatePtr> BuildSequence();
    Routine Entrance();
    Routine Leaving();
    // State 6: the gallery works normally again.
    void ReleaseGallery();
    // State 8: the verdict, the review event, the day goes on, the visitor goes.
    void Review();
    // The critic's text for the judged painting; empty (logged) without a painting or a critic.
    std::string Verdict() const;
    WinUISetup MakeSetup() const;
    // The positions of the act's entrance path, in order.
    static std::vector<glm::vec3> EntranceNodes();
    void SetDrivers(bool actionSystem, bool animationDriver);
    // The animator's "Speed" = the navigation agent's speed.
    void SetSpeedParameter();
};

} // namespace bm
