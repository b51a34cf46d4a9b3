#include "game/state/Player.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/data/FileUtil.h"
#include "engine/core/Reflection.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneManager.h"
#include "game/economy/PlayerEconomy.h"
#include "game/evaluation/CanvasEvaluator.h"
#include "game/state/PlayerData.h"
#include "game/state/SaveFile.h"

#include <algorithm>
#include <exception>

namespace bm {

namespace {

std::string ActiveSceneName() {
    Scene* scene = SceneManager::GetActiveScene();
    return scene ? scene->name() : std::string();
}

// Fame of these factions freezes at 0.7 during the second act.
bool FreezesInAct2(Faction f) {
    return f == Faction::Minimalist || f == Faction::Expressionist || f == Faction::Designer || f == Faction::Aristocrat;
}

} // namespace

void Player::Awake() {
    playerData = GetComponent<PlayerData>();
    if (!_economy) _economy = GetComponent<PlayerEconomy>();
    LoadFromDisk();
}

// --- fame ------------------------------------------------------------------------------

float Player::GetFame(Faction faction) const { return playerData->fame.at(faction).Value(); }

void Player::AddFame(Faction faction, float amount) {
    ObservableValue<float>& fame = playerData->fame.at(faction);
    const bool frozen = FreezesInAct2(faction) && ActiveSceneName().starts_with("Act2") && fame.Value() >= 0.7f;
    if (!frozen) fame.SetValue(std::clamp(fame.Value() + amount, 0.0f, 1.0f));
    OnFameUpdate.Invoke();
}

float Player::EndlessFame() {
    Player* player = Instance();
    return player && player->IsEndlessMode ? endlessFame : 1.0f;
}

// --- saving ----------------------------------------------------------------------------

void Player::SaveGame() {
    if (IsEndlessMode || lockRoutine.IsRunning()) return;
    lockRoutine = StartRoutine(DelayedSave());
}

Routine Player::DelayedSave() {
    IsSaving = true;
    while (lockLevel > 0) co_await NextFrame{};
    try {
        if (Status written = CaptureAndWrite(); !written) Log::Warning("Saving the game failed: {}", written.message());
    } catch (const std::exception& e) {
        Log::Warning("Saving the game failed: {}", e.what());
    }
    // Cleared after a failure too, so that the next SaveGame() tries again.
    lockRoutine = {};
    IsSaving = false;
}

// The paintings on the walls and the easel, the unlocked tools and the hints are not read
// here: the record keeps what it last held for them.
Status Player::CaptureAndWrite() {
    playerSaveData.sceneName = ActiveSceneName();
    playerSaveData.money = economy()->money();
    playerSaveData.fame.clear();
    for (const auto& [faction, value] : playerData->fame) playerSaveData.fame.push_back(value.Value());
    playerSaveData.CanContinue = true;

    // A random sample in random order: each sold painting draws a key, the lowest keys win.
    std::vector<std::pair<float, size_t>> keyed;
    keyed.reserve(historicalPaintings.size());
    for (size_t i = 0; i < historicalPaintings.size(); ++i) keyed.emplace_back(Random::Value(), i);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    playerSaveData.historicalPaintings.clear();
    for (size_t i = 0; i < keyed.size() && i < SaveData::MaxHistoricalPaintings; ++i)
        playerSaveData.historicalPaintings.push_back(historicalPaintings[keyed[i].second]);

    return SaveToDisk();
}

std::string Player::SaveFilePath() { return SaveFile::DefaultPath(); }

bool Player::SaveFileExists() const { return FileExists(SaveFilePath()); }

void Player::LoadFromDisk() {
    SaveFile::Loaded loaded = SaveFile(SaveFilePath()).Read();
    switch (loaded.source) {
    case SaveFile::Source::File:
        playerSaveData = std::move(loaded.data);
        break;
    case SaveFile::Source::Backup:
        playerSaveData = std::move(loaded.data);
        if (Status s = SaveToDisk(); !s) Log::Warning("Could not restore the save file from its backup: {}", s.message());
        break;
    case SaveFile::Source::Nothing:
        ClearSave();
        break;
    }
}

Status Player::SaveToDisk() const { return SaveFile(SaveFilePath()).Write(playerSaveData); }

void Player::ClearSave() {
    playerSaveData = SaveData::Fresh(economy() ? economy()->StartMoney() : 0);
    if (Status s = SaveToDisk(); !s) Log::Warning("Could not write a fresh save file: {}", s.message());
}

// --- sold paintings --------------------------------------------------------------------

void Player::AddHistoricalPainting(const Texture2D& source, const PaintingScore& score, bool isPortrait) {
    SerializedHistoricalPainting painting;
    if (auto png = source.EncodeToPNG()) painting.bytes = std::move(png).value();
    else Log::Warning("A sold painting could not be stored as PNG: {}", png.message());
    painting.width = source.width();
    painting.height = source.height();
    painting.actMadeIn = SerializedHistoricalPainting::ActOfScene(ActiveSceneName());
    painting.score = score;
    painting.isLandscape = !isPortrait;
    historicalPaintings.push_back(std::move(painting));
}

// --- new game and scene change ---------------------------------------------------------

void Player::Clear() {
    PlayerEconomy* eco = economy();
    if (!eco || !playerData) {
        std::string missing;
        if (!eco) missing += "economy == null: True\n";
        if (!playerData) missing += "playerData == null: True\n";
        Log::Error("Player could not be cleared\n\n{}", missing);
        return;
    }
    eco->FlushFresh();
    eco->SetMoney(eco->StartMoney());
    for (auto& [faction, value] : playerData->fame) value.SetValue(0.0f);
    if (!IsEndlessMode) CanvasEvaluator::ClearHistograms();
    historicalPaintings.clear();
}

void Player::ClearListsIfNeeded() {
    auto clear = [](auto& list, const char* warning) {
        if (list.empty()) return;
        list.clear();
        Log::Warning("{}", warning);
    };
    clear(CurrentlyActiveCustomers, "Customers were not cleared after loading new scene, clearing");
    clear(CurrentlyInteractiablePaintings, "Interactable paintings were not cleared after loading new scene, clearing");
    clear(CurrentInteractables, "Interactables were not cleared after loading new scene, clearing");
    clear(CurrentActionSystems, "Action systems were not cleared after loading new scene, clearing");
}

BM_REGISTER_COMPONENT(Player, Behaviour) {
    t.Field("endlessModeHandoutLabel", &Player::endlessModeHandoutLabel);
    t.Field("_economy", &Player::_economy);
}

} // namespace bm
