#pragma once
// Player: the process-wide game state — fame per faction, the link to money and the
// economy, the registries of what lives in the current scene, endless mode, the sold
// paintings, and the saved game with the lock that decides when it may be written.
//
// Made from the template "Singleton/Player", whose object also carries PlayerData and
// PlayerEconomy. When it is created it reads the saved game (LoadFromDisk).
//
// Saving: SaveGame() starts one delayed save at a time; it waits until no save lock is
// open (LockSaving/UnlockSaving, held while paintings are evaluated), records what the
// state holds and writes the file. Endless games are never saved.

#include "game/common/Faction.h"
#include "game/common/MonoSingleton.h"
#include "game/common/ResourceSingleton.h"
#include "game/state/SaveData.h"

#include "engine/core/Event.h"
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
class PlayerEconomy;
class Texture2D;

class Player : public MonoSingleton<Player> {
public:
    static constexpr ResourceSingletonAttribute resourceSingleton{.Path = "", .order = 10};

    // Takes PlayerData from the object, then reads the saved game.
    void Awake() override;

    // --- fame ----------------------------------------------------------------------------
    float GetFame(Faction faction) const;
    // Adds `amount` clamped to [0, 1]. In an "Act2" scene the fame of Minimalist,
    // Expressionist, Designer and Aristocrat stops changing, either way, once it is at
    // least 0.7. Raises OnFameUpdate in every case.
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
    void LockSaving() { ++lockLevel; }
    void UnlockSaving() { --lockLevel; }
    int32_t lockLevel = 0;
    bool IsSaving = false;
    // The pending delayed save; not running once it has finished, failed or not.
    RoutineHandle lockRoutine;

    // Persistent-data folder + "/save/savedata.sav".
    static std::string SaveFilePath();
    const std::string& scene() const { return playerSaveData.sceneName; }
    bool CanContinueGame() const { return playerSaveData.CanContinue; }
    bool SaveFileExists() const;
    // Reads the file (or its backup) into playerSaveData; without a readable one, ClearSave().
    void LoadFromDisk();
    // Writes playerSaveData; on failure the file on disk is left as it was.
    Status SaveToDisk() const;
    // Replaces playerSaveData with a fresh record and writes it.
    void ClearSave();
    bool ShouldInitializeFromSave = false;
    SaveData playerSaveData;

    // --- sold paintings ------------------------------------------------------------------
    // Records a painting that has just been sold in the active scene: its picture
    // `source` as PNG, its score and orientation.
    void AddHistoricalPainting(const Texture2D& source, const PaintingScore& score, bool isPortrait);
    // Oldest first.
    std::vector<SerializedHistoricalPainting> GetHistoricalPaintings() const { return historicalPaintings; }

    // --- new game and scene change -------------------------------------------------------
    // Settles the old balance's sales, resets money and fame, and forgets the sold
    // paintings; a story game (IsEndlessMode false) also empties the painting histograms.
    void Clear();
    // Empties every registry still holding entries after a scene change, with a warning each.
    void ClearListsIfNeeded();

    // --- registries of the current scene (not owning) ------------------------------------
    bool HasAskedPermission = false;
    MainCharacterController* PlayerController = nullptr;
    std::vector<AICustomerController*> CurrentlyActiveCustomers;
    std::vector<InteractablePainting*> CurrentlyInteractiablePaintings;
    std::vector<AgentInteractable*> CurrentInteractables;
    BasicProgressionTracker* CurrentProgressionTracker = nullptr;
    std::vector<AgentActionSystem*> CurrentActionSystems;

    PlayerEconomy* economy() const { return _economy.Get(); }
    PlayerData* data() const { return playerData; }

    Ref<PlayerEconomy> _economy; // set in the template; the object's own PlayerEconomy if not

private:
    Routine DelayedSave();
    // Fills playerSaveData from the state that exists and writes it.
    Status CaptureAndWrite();

    static inline float endlessFame = 1.0f;
    PlayerData* playerData = nullptr;
    std::vector<SerializedHistoricalPainting> historicalPaintings;
};

} // namespace bm
