#pragma once
// Player: the process-wide game state — fame per faction, the link to money and the
// economy, the registries of what lives in the current scene, endless mode, the sold
// paintings, and the saved game with the lock that decides when it may be written.
//
// Made from the template "Singleton/Player", whose object also carries PlayerData and
// PlayerEconomy. When it is created it reads the saved game (LoadFromDisk).
//
// Saving (kept by SaveService): SaveGame() starts one delayed save at a time; it waits
// until no save lock is open (LockSaving/UnlockSaving, held while paintings are
// evaluated), records what the state holds and writes the file. Endless games are never
// saved.
//
// The registries hold weak references: an entry whose object is gone reads empty.

#include "game/common/Faction.h"
#include "game/common/MonoSingleton.h"
#include "game/common/ObservableValue.h"
#include "game/common/ResourceSingleton.h"
#include "game/state/SaveData.h"
#include "game/state/SaveService.h"

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <string>
#include <vector>

namespace bm {

class AgentActionSystem;
class AgentInteractable;
class AICustomerController;
class BasicProgressionTracker;
class InteractablePainting;
class MainCharacterController;
class PlayerData;
class CanvasPainter;
class InteractableEasel;
class PaintingSlotIndexer;
class PlayerEconomy;
class Texture2D;

class Player : public MonoSingleton<Player> {
    // Declared first: the views of the saving state below refer into it.
    SaveService saves_;

public:
    static constexpr ResourceSingletonAttribute resourceSingleton{.Path = "", .order = 10};

    // Takes PlayerData from the object, then reads the saved game.
    void Awake() override;

    // --- fame ----------------------------------------------------------------------------
    // 0 for a value outside None..End, with an error.
    float GetFame(Faction faction) const;
    // Adds `amount` clamped to [0, 1]. In an "Act2" scene the fame of Minimalist,
    // Expressionist, Designer and Aristocrat stops changing, either way, once it is at
    // least 0.7. Raises OnFameUpdate in every such case. A faction outside None..End or an
    // amount that is not finite is logged as an error and changes nothing; a fame value that
    // is not finite counts as 0.
    void AddFame(Faction faction, float amount);
    Event<> OnFameUpdate;

    // --- endless mode --------------------------------------------------------------------
    bool IsEndlessMode = false;
    // The bid multiplier: endlessFame in an endless game, 1 otherwise.
    static float EndlessFame();
    static void SetEndlessFame(float value) { endlessFame = value; }
    std::string endlessModeHandoutLabel = "Handouts"; // translatable

    // --- saving --------------------------------------------------------------------------
    // Starts the delayed save unless the game is endless or a save is already pending.
    void SaveGame();
    void LockSaving() { saves_.Lock(); }
    // Never below 0: an unlock without a lock is logged as an error.
    void UnlockSaving() { saves_.Unlock(); }
    // Read-only views of the saving state, for those that wait on it (scene loader, quit).
    const int32_t& lockLevel = saves_.lockLevel();
    const bool& IsSaving = saves_.isSaving();
    // The pending delayed save; not running once it has finished, failed or not.
    const RoutineHandle& lockRoutine = saves_.pending();

    // Persistent-data folder + "/save/savedata.sav".
    static std::string SaveFilePath();
    const std::string& scene() const { return playerSaveData.sceneName; }
    bool CanContinueGame() const { return playerSaveData.CanContinue; }
    bool SaveFileExists() const;
    // Why the game is not saved (a newer game's save file); empty while it is.
    const std::string& SaveRefusal() const { return saves_.writeRefusal(); }
    // Reads the file (or its backup) into playerSaveData; without a readable one, ClearSave().
    // A newer game's file gives a fresh record that is never written (see SaveService).
    void LoadFromDisk();
    // Writes playerSaveData; on failure the file on disk is left as it was.
    Status SaveToDisk() const;
    // Replaces playerSaveData with a fresh record and writes it.
    void ClearSave();
    // Continues the saved game in the act scene just loaded: clears ShouldInitializeFromSave
    // and restores the walls, fame (clamped to 0..1), money, the unlocked tools, the easel's
    // painting with its strokes, the sold paintings and the one-shot hints' fired state
    // (ProgressionTutorials::SetHints) from playerSaveData. A wall entry
    // naming a slot the scene lacks, a slot already filled, or a picture that does not decode
    // to its stored size is skipped with a warning; the rest still loads.
    void InitializeFromSave();
    bool ShouldInitializeFromSave = false;
    // The unlocked tools and the easel's painting need the easel screen's painter. A continued
    // act is restored before its UI has started (the painter locks the extra tools when it
    // initializes), so without a painter they wait for OnPainterInitialized.
    bool PainterRestorePending() const { return painterRestorePending_; }
    // Called by the easel screen's painter at the end of its initialization.
    void OnPainterInitialized(CanvasPainter& painter);
    // The save record in memory.
    SaveData& playerSaveData = saves_.record;

    // --- sold paintings ------------------------------------------------------------------
    // Records a painting that has just been sold in the active scene: its picture
    // `source` as PNG, its score and orientation.
    void AddHistoricalPainting(const Texture2D& source, const PaintingScore& score, bool isPortrait);
    // Oldest first.
    std::vector<SerializedHistoricalPainting> GetHistoricalPaintings() const { return historicalPaintings; }

    // --- new game and scene change -------------------------------------------------------
    // Settles the old balance's sales, resets money and fame, and forgets the sold
    // paintings; a story game (IsEndlessMode false) also empties the painting histograms and
    // starts from a fresh save record, so that nothing of the old game is saved with it (an
    // endless game, never saved, leaves the story's record as it is).
    void Clear();
    // Empties every registry still holding entries after a scene change, with a warning each.
    void ClearListsIfNeeded();

    // --- registries of the current scene (weak) -------------------------------------------
    bool HasAskedPermission = false;
    Ref<MainCharacterController> PlayerController;
    std::vector<Ref<AICustomerController>> CurrentlyActiveCustomers;
    std::vector<Ref<InteractablePainting>> CurrentlyInteractiablePaintings;
    std::vector<Ref<AgentInteractable>> CurrentInteractables;
    Ref<BasicProgressionTracker> CurrentProgressionTracker;
    std::vector<Ref<AgentActionSystem>> CurrentActionSystems;

    PlayerEconomy* economy() const { return _economy.Get(); }
    PlayerData* data() const { return playerData.Get(); }

    Ref<PlayerEconomy> _economy; // set in the template; the object's own PlayerEconomy if not

private:
    // Fills the save record from the state that exists.
    void Capture(SaveData& record) const;
    void RestoreWalls(PaintingSlotIndexer& indexer, InteractableEasel& easel);
    void RestoreEasel(InteractableEasel& easel, CanvasPainter& painter);
    // The saved tools and easel painting onto `painter`.
    void RestoreOntoPainter(CanvasPainter& painter);
    // The fame value of `faction`, or none (with an error) outside None..End.
    ObservableValue<float>* FameOf(Faction faction, const char* caller) const;

    static inline float endlessFame = 1.0f;
    Ref<PlayerData> playerData;
    std::vector<SerializedHistoricalPainting> historicalPaintings;
    bool painterRestorePending_ = false;
};

} // namespace bm
