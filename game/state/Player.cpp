#include "game/state/Player.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Reflection.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneManager.h"
#include "game/economy/PlayerEconomy.h"
#include "game/evaluation/CanvasEvaluator.h"
#include "game/state/PlayerData.h"

#include <algorithm>
#include <cmath>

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

ObservableValue<float>* Player::FameOf(Faction faction, const char* caller) const {
    auto it = playerData->fame.find(faction);
    if (it == playerData->fame.end()) {
        Log::Error("{}: there is no faction {}", caller, static_cast<int32_t>(faction));
        return nullptr;
    }
    return &it->second;
}

float Player::GetFame(Faction faction) const {
    const ObservableValue<float>* fame = FameOf(faction, "GetFame");
    return fame ? fame->Value() : 0.0f;
}

void Player::AddFame(Faction faction, float amount) {
    ObservableValue<float>* fame = FameOf(faction, "AddFame");
    if (!fame) return;
    if (!std::isfinite(amount)) {
        Log::Error("AddFame: refusing {} fame for faction {}", amount, static_cast<int32_t>(faction));
        return;
    }
    const float current = std::isfinite(fame->Value()) ? fame->Value() : 0.0f;
    const bool frozen = FreezesInAct2(faction) && ActiveSceneName().starts_with("Act2") && current >= 0.7f;
    if (!frozen) fame->SetValue(std::clamp(current + amount, 0.0f, 1.0f));
    OnFameUpdate.Invoke();
}

float Player::EndlessFame() {
    Player* player = Instance();
    return player && player->IsEndlessMode ? endlessFame : 1.0f;
}

// --- saving ----------------------------------------------------------------------------

void Player::SaveGame() {
    if (IsEndlessMode) return;
    saves_.Save(*this, [this](SaveData& record) { Capture(record); });
}

// The paintings on the walls and the easel, the unlocked tools and the hints are not read
// here: the record keeps what it last held for them.
void Player::Capture(SaveData& record) const {
    record.sceneName = ActiveSceneName();
    record.money = economy()->money();
    record.fame.clear();
    for (const auto& [faction, value] : playerData->fame) record.fame.push_back(value.Value());
    record.CanContinue = true;

    // A random sample in random order: each sold painting draws a key, the lowest keys win.
    std::vector<std::pair<float, size_t>> keyed;
    keyed.reserve(historicalPaintings.size());
    for (size_t i = 0; i < historicalPaintings.size(); ++i) keyed.emplace_back(Random::Value(), i);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    record.historicalPaintings.clear();
    for (size_t i = 0; i < keyed.size() && i < SaveData::MaxHistoricalPaintings; ++i)
        record.historicalPaintings.push_back(historicalPaintings[keyed[i].second]);
}

std::string Player::SaveFilePath() { return SaveService::FilePath(); }

bool Player::SaveFileExists() const { return saves_.FileExists(); }

void Player::LoadFromDisk() {
    switch (saves_.Load()) {
    case SaveService::LoadResult::Loaded:
        break;
    case SaveService::LoadResult::Nothing:
        ClearSave();
        break;
    case SaveService::LoadResult::Newer:
        playerSaveData = SaveData::Fresh(economy() ? economy()->StartMoney() : 0);
        break;
    }
}

Status Player::SaveToDisk() const { return saves_.Write(); }

void Player::ClearSave() {
    playerSaveData = SaveData::Fresh(economy() ? economy()->StartMoney() : 0);
    if (Status s = SaveToDisk(); !s) Log::Warning("Could not write a fresh save file: {}", s.message());
}

void Player::InitializeFromSave() {
    ShouldInitializeFromSave = false;
    PlayerEconomy* eco = economy();
    if (!eco || !playerData) {
        std::string missing;
        if (!eco) missing += "economy == null: True\n";
        if (!playerData) missing += "playerData == null: True\n";
        Log::Error("The saved game could not be restored\n\n{}", missing);
        return;
    }
    const std::vector<float>& fame = playerSaveData.fame;
    for (size_t i = 0; i < fame.size(); ++i)
        if (ObservableValue<float>* value = FameOf(static_cast<Faction>(i), "InitializeFromSave")) value->SetValue(fame[i]);
    eco->SetMoney(playerSaveData.money);
    historicalPaintings = playerSaveData.historicalPaintings;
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
    if (!IsEndlessMode) playerSaveData = SaveData::Fresh(eco->StartMoney());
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
