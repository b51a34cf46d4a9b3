#pragma once
// ToolUnlock: the base of the scene components that unlock an extra brush tool on the easel
// screen (UnlockSprayTool, UnlockLazyTool). While enabled it listens to the player's fame;
// when a faction of `forFactions` reaches `fameToUnlockAt` (at least) it makes the tool's
// toggle usable and highlighted and shows a "Tool Unlocked" card, once per scene.
//
// The first check waits until a continued game has been restored, so it sees the saved
// tools; a tool that is already usable counts as unlocked and never shows its card again.
// Nothing happens in endless mode (the act unlocks every tool there).

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "game/common/Faction.h"

#include <memory>
#include <string>
#include <vector>

namespace bm {

class CanvasPainter;
struct Sprite;

class ToolUnlock : public Behaviour {
public:
    float fameToUnlockAt = 0.2f;
    std::vector<Faction> forFactions;
    std::string notificationHeader = "Tool Unlocked";
    std::string notificationText = "You have unlocked a new tool";
    std::shared_ptr<Sprite> notificationImage;
    bool unlocked = false;

    // Some faction of `forFactions` has at least `fameToUnlockAt` fame.
    bool ConditionTrue() const;
    // The fame listener: unlocks when the condition holds and the tool is not unlocked yet.
    void CheckCondition();
    // Shows the card (after CardDelay) and stops listening once its life is over.
    Routine Sequence();
    // True once the first check has run.
    bool firstCheckDone() const { return firstChecked_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

protected:
    virtual bool ToolUsable(const CanvasPainter& painter) const = 0;
    virtual void EnableTool(CanvasPainter& painter) = 0;
    // The scene's first look at the tool, once the saved game is in place (not in endless mode).
    virtual void FirstCheck(CanvasPainter* painter) = 0;
    virtual float CardDelay() const { return 0.0f; }
    // Marks the tool unlocked, enables and highlights it and starts the card's sequence.
    void Unlock(CanvasPainter* painter);

private:
    void StopListening();

    ListenerId fameListener_ = 0;
    bool firstChecked_ = false;
};

} // namespace bm
