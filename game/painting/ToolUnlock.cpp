/*
 * Unlocks a painting tool once the player's fame is high enough, then shows a notification card.
 * OnEnable subscribes to fame changes, but CheckCondition ignores them until Update has made the
 * first check, which waits for a saved game to be restored. `unlocked` makes the unlock happen
 * once, and StopListening drops the subscription.
 */
#include "game/painting/ToolUnlock.h"

#include "engine/core/Reflection.h"
#include "engine/ui/Sprite.h"
#include "game/painting/CanvasPainter.h"
#include "game/painting/CanvasPainterUI.h"
#include "game/state/Player.h"
#include "game/ui/SpeechBubbleManager.h"
#include "game/ui/UISystem.h"

#include <algorithm>

namespace bm {

BM_REGISTER_COMPONENT(ToolUnlock, Behaviour) {
    t.Field("fameToUnlockAt", &ToolUnlock::fameToUnlockAt);
    t.Field("forFactions", &ToolUnlock::forFactions);
    t.Field("notificationHeader", &ToolUnlock::notificationHeader, TranslateableAttribute{});
    t.Field("notificationText", &ToolUnlock::notificationText, TranslateableAttribute{});
    t.Field("notificationImage", &ToolUnlock::notificationImage);
    // As a message CheckCondition can run without a fame change, so its guards must hold for any
    // caller.
    t.Message("CheckCondition", &ToolUnlock::CheckCondition);
}

bool ToolUnlock::ConditionTrue() const {
    Player* player = Player::Instance();
    if (!player) return false;
    // One faction is enough, and reaching the threshold exactly counts. An empty list yields
    // false.
    return std::any_of(forFactions.begin(), forFactions.end(),
                       [&](Faction f) { return player->GetFame(f) >= fameToUnlockAt; });
}

void ToolUnlock::OnEnable() {
    Player* player = Player::Instance();
    // A nonzero handle means already subscribed, so enabling twice does not add a second listener.
    if (!player || fameListener_) return;
    fameListener_ = player->OnFameUpdate.Add([this] { CheckCondition(); }, this);
}

void ToolUnlock::OnDisable() { StopListening(); }

void ToolUnlock::StopListening() {
    if (Player* player = Player::Instance(); player && fameListener_) player->OnFameUpdate.Remove(fameListener_);
    // Cleared even when the player is gone, so that a later OnEnable can subscribe again.
    fameListener_ = 0;
}

void ToolUnlock::Update() {
    if (firstChecked_) return;
    Player* player = Player::Instance();
    if (!player) return;
    if (player->IsEndlessMode) {
        // Ends the polling without a FirstCheck; CheckCondition rejects endless mode as well.
        firstChecked_ = true;
        return;
    }
    // A continued game restores the saved tools first (the act manager or the scene's saver,
    // then the easel screen's painter once it has started).
    if (player->ShouldInitializeFromSave || player->PainterRestorePending()) return;
    // Set before FirstCheck, because CheckCondition does nothing while it is false.
    firstChecked_ = true;
    FirstCheck(CanvasPainterUI::EaselPainter());
}

void ToolUnlock::CheckCondition() {
    Player* player = Player::Instance();
    if (!player || player->IsEndlessMode || unlocked || !firstChecked_ || !ConditionTrue()) return;
    CanvasPainter* painter = CanvasPainterUI::EaselPainter();
    // A tool that is already usable is only marked as unlocked, without a card.
    if (painter && ToolUsable(*painter)) {
        unlocked = true;
        StopListening();
        return;
    }
    Unlock(painter);
}

void ToolUnlock::Unlock(CanvasPainter* painter) {
    // Set before the routine starts, so fame changes during the delay or the card cannot trigger a
    // second unlock.
    unlocked = true;
    Log::Info("Unlock!");
    if (painter) EnableTool(*painter);
    else Log::Warning("{}: no canvas painter on the easel panel; the tool stays locked", TypeName());
    StartRoutine(Sequence());
}

Routine ToolUnlock::Sequence() {
    if (float delay = CardDelay(); delay > 0.0f) co_await Seconds{delay};
    UISystem* ui = UISystem::instance();
    SpeechBubbleManager* speech = ui ? ui->speechManager.Get() : nullptr;
    InformationInstance* card = speech ? speech->CreateTimedNotification(notificationHeader, notificationText, 22.0f,
                                                                         SpeechBubbleManager::NotificationType::Info,
                                                                         notificationImage, true)
                                       : nullptr;
    if (card) {
        RoutineHandle life = card->StartRoutine(card->PlaySequence(nullptr));
        // Waits until the card's own sequence has ended.
        co_await life;
    }
    // Reached without a card too, so a missing UI does not leave the listener subscribed.
    StopListening();
}

} // namespace bm
