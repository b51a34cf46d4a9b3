/*
 * Moves the game state between the live objects and the save record. Awake loads the record from
 * disk, InitializeFromSave later copies it into the loaded act, and SaveGame gives the save
 * service a callback that captures the live state back into the record. Fame, money and sold
 * paintings live outside the record, so a change to them is not saved until a capture has run.
 * Tools and easel painting may be restored in a second step, when the easel screen's painter
 * reports that it is ready.
 */
#include "game/state/Player.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Reflection.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneManager.h"
#include "game/economy/PlayerEconomy.h"
#include "game/agents/InteractableEasel.h"
#include "game/agents/InteractablePainting.h"
#include "game/evaluation/CanvasEvaluator.h"
#include "game/painting/CanvasPainter.h"
#include "game/painting/CanvasPainterUI.h"
#include "game/painting/Painting.h"
#include "game/painting/PaintingContainer.h"
#include "game/painting/PaintingSlot.h"
#include "game/painting/PaintingSlotIndexer.h"
#include "game/painting/StrokeRecorder.h"
#include "game/progression/ProgressionTutorials.h"
#include "game/state/SavedTexture.h"
#include "game/state/PlayerData.h"

#include <algorithm>
#include <cmath>

namespace bm {

namespace {

// Gives an empty name when no scene is active; AddFame then finds no "Act2" prefix and freezes
// nothing.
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
    // Comes after the economy link is set, because a missing save leads to ClearSave, which takes
    // the start money from the economy.
    LoadFromDisk();
}

// --- fame ------------------------------------------------------------------------------

ObservableValue<float>* Player::FameOf(Faction faction, const char* caller) const {
    // Needs playerData to be set. The pointer returned refers into the map itself, so writing
    // through it changes the stored fame.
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
    // A NaN would pass through std::clamp, whose comparisons are all false for it, and then stay
    // in the fame value.
    if (!std::isfinite(amount)) {
        Log::Error("AddFame: refusing {} fame for faction {}", amount, static_cast<int32_t>(faction));
        return;
    }
    const float current = std::isfinite(fame->Value()) ? fame->Value() : 0.0f;
    // The test looks at the value before the addition: 0.65 plus 0.1 still becomes 0.75, and from
    // then on neither gains nor losses apply in that act.
    const bool frozen = FreezesInAct2(faction) && ActiveSceneName().starts_with("Act2") && current >= 0.7f;
    if (!frozen) fame->SetValue(std::clamp(current + amount, 0.0f, 1.0f));
    OnFameUpdate.Invoke();
}

float Player::EndlessFame() {
    Player* player = Instance();
    // The && binds before the conditional, so a missing player also gives 1.
    return player && player->IsEndlessMode ? endlessFame : 1.0f;
}

// --- saving ----------------------------------------------------------------------------

void Player::SaveGame() {
    if (IsEndlessMode) return;
    // The callback reads the scene and the state when the service calls it, after the delay and
    // any lock, so the record holds that later moment and not the moment of the request.
    saves_.Save(*this, [this](SaveData& record) {
        // Only an act is a game to continue: a save that comes due while a scene change has made
        // the transition scene (or any other) active is dropped; the next act saves when it loads.
        const std::string scene = ActiveSceneName();
        if (SerializedHistoricalPainting::ActOfScene(scene) == SerializedHistoricalPainting::Act::Unknown) {
            Log::Info("Save dropped: the scene \"{}\" is no act", scene);
            return false;
        }
        Capture(record);
        return true;
    });
}

// Updates the record in place. Parts whose source object is absent keep what the last load or
// capture left there, so a save made early in a scene does not wipe them.
void Player::Capture(SaveData& record) const {
    // The walls, in slot order; without a slot indexer the record keeps its walls.
    if (PaintingSlotIndexer* indexer = FindObjectOfType<PaintingSlotIndexer>()) {
        // Emptied before refilling, otherwise each save would append the walls again. A painting
        // skipped below is therefore gone from the record too.
        record.scenePaintings.clear();
        for (size_t i = 0; i < indexer->Count(); ++i) {
            PaintingSlot* slot = indexer->Slot(i);
            Painting* painting = slot ? slot->GetContainer().GetPainting() : nullptr;
            if (!painting) continue;
            if (!painting->source()) {
                Log::Warning("The painting in slot {} has no picture yet and is not saved", i);
                continue;
            }
            auto png = painting->source()->EncodeToPNG();
            if (!png) {
                Log::Warning("The painting in slot {} could not be stored as PNG: {}", i, png.message());
                continue;
            }
            Log::Info("Adding painting");
            SerializedPainting entry;
            entry.bytes = std::move(png).value();
            entry.width = painting->source()->width();
            entry.height = painting->source()->height();
            // Empty slots add no entry, so the position in the list is not the slot: paintings in
            // slots 0 and 3 become entries 0 and 1 with index 0 and 3.
            entry.index = static_cast<int32_t>(i);
            entry.score = painting->score();
            entry.isLandscape = !painting->isPortrait;
            record.scenePaintings.push_back(std::move(entry));
        }
    }
    record.sceneName = ActiveSceneName();
    record.money = economy()->money();
    record.runningBalance = SerializedBalance::From(economy()->PlayerBudget());
    record.lastWeekBudget = SerializedBalance::From(economy()->LastWeekBudget);
    record.fame.clear();
    // Values are stored without their faction, in the map's key order. InitializeFromSave reads
    // the position back as the faction number, which works because PlayerData fills the numbers
    // from 0 without gaps; renumbering factions would reassign the fame in existing saves.
    for (const auto& [faction, value] : playerData->fame) record.fame.push_back(value.Value());
    record.CanContinue = true;

    // Until a continued game's painter is restored, the record keeps its tools and easel.
    CanvasPainter* painter = painterRestorePending_ ? nullptr : CanvasPainterUI::EaselPainter();
    if (painter) {
        record.sprayToolUnlocked = painter->IsSprayBrushEnabled();
        record.lazyToolUnlocked = painter->IsLazyBrushEnabled();
    }
    // The easel and its screen's painter; without both (an act saving itself before its UI has
    // started) the record keeps its easel painting.
    InteractableEasel* easel = FindObjectOfType<InteractableEasel>();
    // Starts from a default entry, so the picture and strokes of an earlier painting do not linger
    // when the easel is now empty or the encoding fails.
    if (easel && painter) record.easelPainting = SerializedEaselPainting{};
    if (easel && easel->painting.Get() && painter) {
        std::shared_ptr<Texture2D> copy = painter->GetCanvasCopy();
        // A missing canvas copy becomes an error result, so both kinds of failure end in the one
        // warning below.
        auto png = copy ? copy->EncodeToPNG() : Result<std::vector<uint8_t>>(Status::Error("no canvas"));
        if (png) {
            record.easelPainting.bytes = std::move(png).value();
            record.easelPainting.width = copy->width();
            record.easelPainting.height = copy->height();
            if (std::shared_ptr<StrokeRecorder> strokes = painter->ReadStrokeRecord())
                record.easelPainting.strokeRecord = strokes->Serialize();
            else
                record.easelPainting.strokeRecord = SerializedStrokeRecord{};
            // Set only once picture, size and strokes are in place; RestoreOntoPainter goes by
            // this flag.
            record.easelPainting.hasPainting = true;
        } else {
            Log::Warning("The painting on the easel could not be stored: {}", png.message());
        }
    }

    // A random sample in random order: each sold painting draws a key, the lowest keys win.
    std::vector<std::pair<float, size_t>> keyed;
    keyed.reserve(historicalPaintings.size());
    for (size_t i = 0; i < historicalPaintings.size(); ++i) keyed.emplace_back(Random::Value(), i);
    // Sorts small pairs of key and index, so no picture is copied until it has been chosen.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    record.historicalPaintings.clear();
    // With keys 0.9, 0.2 and 0.5 for three paintings, the record gets the second, the third, then
    // the first. Beyond the maximum the rest are left out of the record, while the live list keeps
    // them.
    for (size_t i = 0; i < keyed.size() && i < SaveData::MaxHistoricalPaintings; ++i)
        record.historicalPaintings.push_back(historicalPaintings[keyed[i].second]);

    // The one-shot hints; without the tutorials singleton the record keeps what it held.
    if (ProgressionTutorials* tutorials = ProgressionTutorials::Instance()) {
        // Replaces the earlier list, so hints do not pile up from save to save.
        record.Hints.emplace();
        for (const SingleFireNotification* hint : tutorials->HintData()) record.Hints->push_back(*hint);
    }
}

std::string Player::SaveFilePath() { return SaveService::FilePath(); }

bool Player::SaveFileExists() const { return saves_.FileExists(); }

// A loaded record is used as it is. With nothing readable a fresh record is made and written at
// once; for a newer game's file the fresh record is made in memory only, leaving that file alone.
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
    // A failed write is only logged: the record in memory is already fresh, while the file still
    // holds the old game.
    if (Status s = SaveToDisk(); !s) Log::Warning("Could not write a fresh save file: {}", s.message());
}

void Player::InitializeFromSave() {
    // Cleared before any work, so a restore that finds parts missing is not asked for again.
    ShouldInitializeFromSave = false;
    PlayerEconomy* eco = economy();
    PaintingSlotIndexer* indexer = FindObjectOfType<PaintingSlotIndexer>();
    InteractableEasel* easel = FindObjectOfType<InteractableEasel>();
    std::string missing;
    if (!indexer) missing += "paintingsIndexer == null: True\n";
    if (!easel) missing += "easel == null: True\n";
    if (!eco) missing += "playerData.money == null: True\n";
    if (!playerData) missing += "playerData.fame == null: True\n";
    // Reports everything missing in one message and carries on; each part below checks for what it
    // needs.
    if (!missing.empty()) Log::Error("The saved game could not be restored whole\n\n{}", missing);

    // The walls need the easel as well, because the restored paintings are built with its canvas
    // mesh and material.
    if (indexer && easel) RestoreWalls(*indexer, *easel);
    // Fame is a share: a value outside 0..1 (a damaged or edited file) is clamped.
    const std::vector<float>& fame = playerSaveData.fame;
    // Entries beyond the known factions are logged by FameOf and skipped; factions beyond the end
    // of a shorter list keep their current fame.
    if (playerData)
        for (size_t i = 0; i < fame.size(); ++i)
            if (ObservableValue<float>* value = FameOf(static_cast<Faction>(i), "InitializeFromSave"))
                value->SetValue(std::isfinite(fame[i]) ? std::clamp(fame[i], 0.0f, 1.0f) : 0.0f);
    if (eco) {
        // If only one of the two balances was saved, the other is restored as an empty one; with
        // neither, the economy's balances are left alone.
        eco->SetMoney(playerSaveData.money);
        // Today's bookings are not in the money yet: the act's start settles their sales.
        if (playerSaveData.runningBalance || playerSaveData.lastWeekBudget)
            eco->RestoreBalances(playerSaveData.runningBalance ? playerSaveData.runningBalance->ToBalance() : PlayerBalance{},
                                 playerSaveData.lastWeekBudget ? playerSaveData.lastWeekBudget->ToBalance() : PlayerBalance{});
    }

    if (CanvasPainter* painter = CanvasPainterUI::EaselPainter()) RestoreOntoPainter(*painter);
    else painterRestorePending_ = true;
    historicalPaintings = playerSaveData.historicalPaintings;
    // A record without hints (saved before any were kept) leaves every hint unfired.
    if (ProgressionTutorials* tutorials = ProgressionTutorials::Instance())
        tutorials->SetHints(playerSaveData.Hints ? *playerSaveData.Hints : std::vector<SingleFireNotification>{});
}

void Player::OnPainterInitialized(CanvasPainter& painter) {
    // Does nothing for a painter that starts when no restore is waiting, such as in a new game.
    if (painterRestorePending_) RestoreOntoPainter(painter);
}

void Player::RestoreOntoPainter(CanvasPainter& painter) {
    // Cleared even if the easel is missing or its picture fails to decode, so the restore runs
    // once and later saves read the painter again.
    painterRestorePending_ = false;
    // A false flag leaves the tool as it is; nothing here locks a tool again.
    if (playerSaveData.sprayToolUnlocked) painter.EnableSprayTool(false);
    if (playerSaveData.lazyToolUnlocked) painter.EnableLazyBrushTool(false);
    InteractableEasel* easel = FindObjectOfType<InteractableEasel>();
    if (playerSaveData.easelPainting.hasPainting && easel) RestoreEasel(*easel, painter);
}

void Player::RestoreWalls(PaintingSlotIndexer& indexer, InteractableEasel& easel) {
    const std::vector<SerializedPainting>& walls = playerSaveData.scenePaintings;
    for (size_t n = 0; n < walls.size(); ++n) {
        const SerializedPainting& entry = walls[n];
        Log::Info("Saved painting {}: slot {}, {} bytes, {} x {}, \"{}\"", n, entry.index, entry.bytes.size(), entry.width,
                  entry.height, entry.score.name);
        // The sign is tested before the cast, since -1 would turn into a huge unsigned index.
        PaintingSlot* slot = entry.index >= 0 ? indexer.Slot(static_cast<size_t>(entry.index)) : nullptr;
        if (!slot) {
            Log::Warning("Saved painting {} names slot {}, which this scene does not have: skipped", n, entry.index);
            continue;
        }
        // If two entries name the same slot, the first one hung stays.
        if (slot->GetContainer().hasPainting()) {
            Log::Warning("Saved painting {} names slot {}, which already holds one: skipped", n, entry.index);
            continue;
        }
        // Decoded before the painting is created, so a bad picture leaves no half-made object in
        // the scene.
        auto texture = SavedTexture::TryDecode(entry.bytes, entry.width, entry.height);
        if (!texture) {
            Log::Warning("Saved painting {} is skipped: {}", n, texture.message());
            continue;
        }
        Painting* painting = Painting::Create(easel.CanvasMesh(), *easel.CanvasMaterial(), *texture, entry.score);
        painting->isPortrait = !entry.isLandscape;
        Log::Info("Hanging {} in slot {}", painting->gameObject()->name, entry.index);
        slot->GetContainer().PutPainting(painting);
        slot->UpdateFrame(painting);
    }
}

void Player::RestoreEasel(InteractableEasel& easel, CanvasPainter& painter) {
    const SerializedEaselPainting& saved = playerSaveData.easelPainting;
    // Decoded before the easel is touched, so a bad picture leaves the easel as it was.
    auto texture = SavedTexture::TryDecode(saved.bytes, saved.width, saved.height, TextureFormat::ARGB32);
    if (!texture) {
        Log::Warning("The painting on the easel is not restored: {}", texture.message());
        return;
    }
    easel.StartNewPainting();
    // The saved picture goes onto the renderer of the painting just started; without one the
    // restore stops here.
    MeshRenderer* renderer = easel.painting.Get() ? easel.painting->rend.Get() : nullptr;
    if (!renderer) return;
    Log::Info("Going for: {}", renderer->gameObject()->name);
    // The painter receives a recorder either way; a save without strokes gives it a new one.
    auto strokes = saved.strokeRecord ? std::make_shared<StrokeRecorder>(*saved.strokeRecord) : std::make_shared<StrokeRecorder>();
    painter.NewPainting(renderer, texture->get(), std::move(strokes));
}

// --- sold paintings --------------------------------------------------------------------

void Player::AddHistoricalPainting(const Texture2D& source, const PaintingScore& score, bool isPortrait) {
    SerializedHistoricalPainting painting;
    // A failed encoding still records the sale, with its size, score and act but no picture bytes.
    if (auto png = source.EncodeToPNG()) painting.bytes = std::move(png).value();
    else Log::Warning("A sold painting could not be stored as PNG: {}", png.message());
    painting.width = source.width();
    painting.height = source.height();
    // The act comes from the active scene, so the sale must be recorded before the scene changes.
    painting.actMadeIn = SerializedHistoricalPainting::ActOfScene(ActiveSceneName());
    painting.score = score;
    painting.isLandscape = !isPortrait;
    historicalPaintings.push_back(std::move(painting));
}

// --- new game and scene change ---------------------------------------------------------

void Player::Clear() {
    PlayerEconomy* eco = economy();
    // All or nothing: if either part is missing, no state is changed.
    if (!eco || !playerData) {
        std::string missing;
        if (!eco) missing += "economy == null: True\n";
        if (!playerData) missing += "playerData == null: True\n";
        Log::Error("Player could not be cleared\n\n{}", missing);
        return;
    }
    // Must come before the money is set, so that anything the old balance still pays in is
    // overwritten by the start money.
    eco->FlushFresh();
    eco->SetMoney(eco->StartMoney());
    // Sets the existing values instead of rebuilding the map, so listeners holding on to them stay
    // attached.
    for (auto& [faction, value] : playerData->fame) value.SetValue(0.0f);
    if (!IsEndlessMode) CanvasEvaluator::ClearHistograms();
    historicalPaintings.clear();
    // Changes the record in memory only; the file keeps the old game until the next write.
    if (!IsEndlessMode) playerSaveData = SaveData::Fresh(eco->StartMoney());
}

void Player::ClearListsIfNeeded() {
    // Generic because each registry holds a different element type. It tests for entries, not live
    // objects, so references that already read empty are cleared with a warning too.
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
    t.Field("endlessModeHandoutLabel", &Player::endlessModeHandoutLabel, TranslateableAttribute{});
    t.Field("_economy", &Player::_economy);
}

} // namespace bm
