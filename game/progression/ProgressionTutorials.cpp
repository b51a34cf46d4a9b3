/*
 * Fires one-shot hint cards from the player's fame. While the component is enabled, each fame
 * update runs CheckFame, which walks Hints in order and sets the fired flag of what it shows. That
 * flag, keyed by guid, is the state that Clear, HintData and SetHints reset, hand out and restore.
 */
#include "game/progression/ProgressionTutorials.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/progression/HintCard.h"
#include "game/state/Player.h"

#include <algorithm>
#include <unordered_map>

namespace bm {

namespace {

float HighestFameOf(const Player& player, const std::vector<Faction>& factions) {
    // Starting from 0 means that an empty faction list, or one with negative fames only, counts as
    // fame 0.
    float highest = 0.0f;
    for (Faction f : factions) highest = std::max(highest, player.GetFame(f));
    return highest;
}

} // namespace

float ProgressionTutorials::CardDuration(const std::string& text) {
    // A text counted as 100 characters stays for 100 * 0.13 + 3 = 16 seconds.
    return static_cast<float>(HintCard::CharacterCount(text)) * 0.13f + 3.0f;
}

void ProgressionTutorials::Awake() {
    for (ProgressionHintDefinition& hint : Hints) {
        if (!hint.hintData.guid.empty()) continue;
        hint.hintData = SingleFireNotification::Fresh();
        Log::Warning("The hint \"{}\" has no guid; it is not remembered across runs", hint.title);
    }
}

void ProgressionTutorials::OnEnable() {
    if (Player* player = Player::Instance()) fameListener_ = player->OnFameUpdate.Add([this] { CheckFame(); }, this);
}

void ProgressionTutorials::OnDisable() {
    if (Player* player = Player::Instance()) player->OnFameUpdate.Remove(fameListener_);
    fameListener_ = 0;
}

void ProgressionTutorials::Clear() {
    for (ProgressionHintDefinition& hint : Hints) hint.hintData.hasTriggered = false;
}

std::vector<SingleFireNotification*> ProgressionTutorials::HintData() {
    std::vector<SingleFireNotification*> records;
    records.reserve(Hints.size());
    for (ProgressionHintDefinition& hint : Hints) records.push_back(&hint.hintData);
    return records;
}

void ProgressionTutorials::SetHints(const std::vector<SingleFireNotification>& hints) {
    std::unordered_map<std::string, bool> saved;
    // emplace keeps the first record when a guid occurs twice.
    for (const SingleFireNotification& record : hints) saved.emplace(record.guid, record.hasTriggered);
    for (ProgressionHintDefinition& hint : Hints) {
        auto it = saved.find(hint.hintData.guid);
        // This also clears the flag of a hint that fired earlier in this run but has no record in
        // the save.
        hint.hintData.hasTriggered = it != saved.end() && it->second;
    }
}

void ProgressionTutorials::CheckFame() {
    Player* player = Player::Instance();
    if (!player || player->IsEndlessMode) return;
    Scene* active = SceneManager::GetActiveScene();
    const std::string scene = active ? active->name() : std::string();
    for (ProgressionHintDefinition& hint : Hints) {
        if (hint.hintData.hasTriggered || !hint.AllowedIn(scene)) continue;
        // Reaching the threshold is enough: with fame 0.5, hints at 0.3 and 0.5 both fire in this
        // pass and one at 0.7 waits.
        if (HighestFameOf(*player, hint.factions) < hint.fame) continue;
        HintCard::ShowTimed(hint.title, hint.text, CardDuration(hint.text), hint.notificationImage);
        hint.hintData.hasTriggered = true;
    }
}

BM_REGISTER_COMPONENT(ProgressionTutorials, Behaviour) { t.Field("Hints", &ProgressionTutorials::Hints, TranslateableAttribute{}); }

} // namespace bm
