/*
 * Runs an act's start-up bookkeeping and its pause state. Start restores a continued game, settles
 * the economy and books expenses in a fixed order; Update turns a Cancel press into an action
 * through DecideCancel, which touches no state of its own. Pause and Unpause change the time
 * scale, the panel stack and the paused flag together. A file-level owner pointer records which
 * manager the UI's pause button belongs to.
 */
#include "game/progression/ActManager.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Reflection.h"
#include "game/agents/AgentSpawner.h"
#include "game/economy/PlayerEconomy.h"
#include "game/economy/PlayerExpense.h"
#include "game/painting/CanvasPainter.h"
#include "game/painting/CanvasPainterUI.h"
#include "game/painting/InputService.h"
#include "game/progression/EndlessOptionTree.h"
#include "game/state/Player.h"
#include "game/ui/UISystem.h"

namespace bm {

BM_REGISTER_COMPONENT(ActManager, Behaviour) {
    t.Field("clearLastWeekBudget", &ActManager::clearLastWeekBudget);
    t.Message("Pause", &ActManager::Pause);
    t.Message("Unpause", &ActManager::Unpause);
}

namespace {
Ref<ActManager> currentInst;
// The act manager whose pause toggle the UI's pause button calls.
const ActManager* pauseHandlerOwner = nullptr;
constexpr int32_t GameMenuPanel = static_cast<int32_t>(UISystem::Panel::GAME_MENU);
constexpr int32_t PausePanel = static_cast<int32_t>(UISystem::Panel::PAUSE_PANEL);
} // namespace

ActManager* ActManager::inst() { return currentInst.Get(); }

ActManager::CancelAction ActManager::DecideCancel(int32_t openPanels, bool paused, bool pausingEnabled) {
    // The game menu opened by pausing closes by resuming, so time does not stay stopped.
    if (paused && (openPanels & GameMenuPanel) != 0) return CancelAction::Unpause;
    // The pause panel's bit is masked out, so that panel alone does not count as something to
    // close: with just that bit set and the game running, Cancel goes on to pause if pausing is
    // enabled.
    if ((openPanels & ~PausePanel) != 0) return CancelAction::ClosePanel;
    if (paused) return CancelAction::Unpause;
    if (pausingEnabled) return CancelAction::Pause;
    return CancelAction::None;
}

PlayerExpense ActManager::EndlessHandout(const std::vector<PlayerExpense>& expenses, const std::string& label) {
    int32_t sum = 0;
    for (const PlayerExpense& e : expenses) sum += e.amount;
    PlayerExpense handout;
    handout.name = label;
    // Expenses of 30 and 20 give a handout of -50, so the whole list sums to 0. An empty list
    // gives 0.
    handout.amount = -sum;
    return handout;
}

void ActManager::SetPausingEnabled(bool value) {
    pausingEnabled_ = value;
    if (UISystem* ui = UISystem::instance()) ui->ShowPausable(value);
}

void ActManager::Pause() {
    Time::timeScale = 0.0f;
    if (Player* player = Player::Instance()) player->SaveGame();
    if (UISystem* ui = UISystem::instance()) ui->PushPanelState(UISystem::Panel::GAME_MENU);
    // The flag is flipped, not set, so callers need to know the present state; Update and the
    // pause handler both test it first.
    paused = !paused;
}

void ActManager::Unpause() {
    Time::timeScale = 1.0f;
    if (UISystem* ui = UISystem::instance()) ui->PopPanelState();
    paused = !paused;
}

void ActManager::Start() {
    // Done before anything that can fail, so inst() finds this act even when the spawner or the
    // economy is missing.
    currentInst.Reset(this);
    agentSpawner.Reset(GetComponent<AgentSpawner>());
    if (!agentSpawner) Log::Error("ActManager on {}: no AgentSpawner on the same object; no daily expenses", gameObject()->name);

    Player* player = Player::Instance();
    PlayerEconomy* economy = player ? player->economy() : nullptr;
    if (!economy) {
        Log::Error("ActManager: no player economy; the act starts without settling or booking expenses");
    } else {
        // A continued game is restored first, its saved balances with it, so that the
        // settling below counts its sales once.
        if (player->ShouldInitializeFromSave && !player->IsEndlessMode) player->InitializeFromSave();
        economy->FlushFresh();
        if (clearLastWeekBudget) economy->LastWeekBudget.Clear();
        if (player->IsEndlessMode && agentSpawner) {
            // The sum is taken before the handout joins the list, and the handout joins before the
            // list is booked below; it therefore cancels the real expenses and not itself.
            agentSpawner->playerExpenses.push_back(EndlessHandout(agentSpawner->playerExpenses, player->endlessModeHandoutLabel));
            UnlockExtraBrushes();
            Player::SetEndlessFame(1.0f);
        }
        if (agentSpawner) economy->AddDailyExpenses(agentSpawner->playerExpenses);
    }
    // Runs even without an economy; an object outside a scene passes an empty name.
    EndlessOptionTree::UnlockAct(gameObject()->scene() ? gameObject()->scene()->name() : std::string());
}

void ActManager::UnlockExtraBrushes() {
    CanvasPainter* painter = CanvasPainterUI::EaselPainter();
    if (!painter) {
        Log::Warning("ActManager: no canvas painter on the easel panel; the extra brushes stay locked");
        return;
    }
    painter->EnableLazyBrushTool(false);
    painter->EnableSprayTool(false);
}

void ActManager::Update() {
    InputService* input = InputService::Instance();
    if (!input || !input->GetButtonDown("Cancel")) return;
    UISystem* ui = UISystem::instance();
    // Without a UI the panel set counts as 0, which can't yield ClosePanel, so ui is non-null
    // where that case uses it.
    switch (DecideCancel(ui ? static_cast<int32_t>(ui->panelStates) : 0, paused, pausingEnabled_)) {
        case CancelAction::ClosePanel: ui->PopPanelState(); break;
        case CancelAction::Unpause: Unpause(); break;
        case CancelAction::Pause: Pause(); break;
        case CancelAction::None: break;
    }
}

void ActManager::OnEnable() {
    SetPausingEnabled(true);
    // The UI's pause button toggles the pause of the act that is enabled.
    pauseHandlerOwner = this;
    // The handler captures this manager's address, so it has to be taken back before the manager
    // is gone; OnDisable and the destructor both see to that.
    UISystem::SetPauseHandler([this] {
        if (paused) Unpause();
        else Pause();
    });
}

void ActManager::OnDisable() {
    SetPausingEnabled(false);
    ReleasePauseHandler();
}

ActManager::~ActManager() { ReleasePauseHandler(); }

void ActManager::ReleasePauseHandler() {
    // If another act manager has been enabled since, the handler is already its own. A late
    // OnDisable or destructor of the earlier manager must not clear it.
    if (pauseHandlerOwner != this) return;
    pauseHandlerOwner = nullptr;
    UISystem::SetPauseHandler({});
}

} // namespace bm
