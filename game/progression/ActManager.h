#pragma once
// ActManager: the controller of one act scene, on the act's manager object beside the
// DayCycle and the AgentSpawner. When the act starts it settles the sales still in the
// balance, books the day's expenses (in endless mode with a handout that cancels them),
// and records the act as reached. While playing it handles the "Cancel" button and the
// pause state: pausing stops time, saves, and opens the game menu on the panel stack.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <string>
#include <vector>

namespace bm {

class AgentSpawner;
struct PlayerExpense;

class ActManager : public Behaviour {
public:
    // What a fresh press of "Cancel" does.
    enum class CancelAction { None, ClosePanel, Unpause, Pause };

    // --- editor fields -----------------------------------------------------------------------
    bool clearLastWeekBudget = false; // start the act with an empty record of last week's budget

    // --- state -------------------------------------------------------------------------------
    Ref<AgentSpawner> agentSpawner; // the spawner on the same object, taken at start
    bool paused = false;            // the game menu opened by pausing is showing

    // The act manager of the current act (set when it starts); null when there is none.
    static ActManager* inst();

    bool pausingEnabled() const { return pausingEnabled_; }
    // Also shows or hides the pause control of the panel system.
    void SetPausingEnabled(bool value);

    // Time scale 0, ask the player to save, open the game menu on top; toggles `paused`.
    void Pause();
    // Time scale 1, close the top panel; toggles `paused`.
    void Unpause();

    // The decision for a "Cancel" press, given the open-panel bit set.
    static CancelAction DecideCancel(int32_t openPanels, bool paused, bool pausingEnabled);
    // The endless-mode line that pays back the day's expenses: amount minus their sum.
    static PlayerExpense EndlessHandout(const std::vector<PlayerExpense>& expenses, const std::string& label);

    ~ActManager() override;
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Endless mode: the steady pen and the spray can of the easel, without highlighting them.
    void UnlockExtraBrushes();
    // Stops the UI's pause button from calling this manager (also when it is freed without callbacks).
    void ReleasePauseHandler();

    bool pausingEnabled_ = false;
};

} // namespace bm
