#pragma once
// BasicProgressionTracker: the tracker of a story act. When a faction's fame reaches
// `fameForProgression` it calls a critic (one, or with `useTwoAgents` one per criterion):
// the critic sequence freezes the gallery, picks an evaluated painting on the walls and
// spawns the critic from the agent catalogue as a progression visitor, who walks in, views
// the painting, leaves and opens its review. The review's buttons load the next act. Money
// at 0 or below loads `loseSceneName` once.
//
//   OnFameUpdate → Win() → CriticSequence(agentName) → [visitor] → OnOpenReview → ProgressRoutine
//
// hasWon, hasWonAdditional and lost only go from false to true. Endless games never progress.

#include "engine/core/Routine.h"
#include "engine/ui/Sprite.h"
#include "game/common/Faction.h"
#include "game/progression/ProgressionTracker.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace bm {

class AgentSpawner;
class InteractablePainting;
class WinUI;

class BasicProgressionTracker : public ProgressionTracker {
public:
    using WinUISetup = std::function<void(WinUI*)>;

    // --- editor fields -----------------------------------------------------------------------
    std::string loseSceneName;                     // loaded when the money runs out
    std::shared_ptr<Sprite> progressSprite;        // image on the "next act" card
    std::shared_ptr<Sprite> victoryProgressSprite; // not read
    float fameForProgression = 0.6f;               // fame a faction needs for its critic
    Faction faction1 = Faction::None;              // faction of the first criterion
    Faction faction2 = Faction::None;              // faction of the second criterion
    std::string agentName = "SomeOne";             // catalogue name of the first critic
    bool useTwoAgents = false;                     // each criterion calls its own critic
    std::string agentNameAdditional = "SomeOther"; // catalogue name of the second critic
    std::string notificationText = "Progress to the next act?";

    // --- state -------------------------------------------------------------------------------
    bool hasWon = false;           // the first critic has been called
    bool hasWonAdditional = false; // the second critic has been called
    bool lost = false;             // the lose path has run
    Ref<AgentSpawner> agentSpawner; // the spawner of the same object, taken at start
    RoutineHandle criticSequence;  // the last critic sequence started
    Ref<InteractablePainting> chosenSlot; // the slot the last critic judges

    void Start() override;
    void OnFameUpdate() override;

    bool IsFirstCriteriaMet() const;
    bool IsSecondCriteriaMet() const;
    // A fame value meets the target when it is at least fameForProgression.
    bool MeetsTarget(float fame) const { return fame >= fameForProgression; }

    void WinSecondary();
    // The "next act" card and the win panel, once the visitor opens its review.
    Routine ProgressRoutine(std::shared_ptr<Sprite> sprite, std::string nextLevel, WinUISetup setup);

protected:
    void Win() override;
    void Lose() override;

private:
    void CallCritic(const std::string& name);
    Routine CriticSequence(std::string name);
    // Waits, trying once per frame, until one of `slots` holds a painting with a valid
    // score, and picks one of those at random into chosenSlot (counting failed attempts).
    Routine ChooseSlot(std::vector<Ref<InteractablePainting>> slots, int* attempts);
    static bool HoldsValidPainting(const InteractablePainting* slot);
    // The slots of the Player's registry that still hold an evaluated painting with a valid
    // score (logging the ones skipped).
    std::vector<Ref<InteractablePainting>> Candidates(const std::vector<Ref<InteractablePainting>>& slots) const;
    // Undoes what the critic sequence froze, when no visitor could be spawned.
    void ReleaseGallery();
};

} // namespace bm
