/*
 * Turns the menu's button messages into panel changes and game starts. Story starts meet in
 * StartGame and endless ones in StartGameEndless; both check that the scene exists, prepare the
 * player and hand over to SceneTransitioner. The story buttons must set the player's
 * ShouldInitializeFromSave before calling StartGame, which reads it to decide whether progress is
 * cleared.
 */
#include "game/scenes/MainMenuUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/platform/Device.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/painting/CanvasPainter.h"
#include "game/painting/CanvasPainterUI.h"
#include "game/progression/EndlessOptionTree.h"
#include "game/progression/ProgressionTutorials.h"
#include "game/scenes/SafeQuit.h"
#include "game/scenes/SceneTransitioner.h"
#include "game/state/Player.h"


namespace bm {

BM_REGISTER_COMPONENT(MainMenuUI, Behaviour) {
    t.Field("continueButton", &MainMenuUI::continueButton);
    t.Field("confirmStartPanel", &MainMenuUI::confirmStartPanel);
    t.Field("buttonsPanel", &MainMenuUI::buttonsPanel);
    t.Field("settingsPanel", &MainMenuUI::settingsPanel);
    t.Field("endlessOptionTree", &MainMenuUI::endlessOptionTree);
    // Handlers are registered under text names, so renaming a method leaves its message name as it
    // was; the string has to stay what the senders use.
    t.Message("OnStartButtonPressed", &MainMenuUI::OnStartButtonPressed);
    t.Message("OnConfirmStartButtonPressed", &MainMenuUI::OnConfirmStartButtonPressed);
    t.Message("OnConfirmStartButtonCanceled", &MainMenuUI::OnConfirmStartButtonCanceled);
    t.Message("OnContinueButtonPressed", &MainMenuUI::OnContinueButtonPressed);
    t.Message("OnEndlessButtonPressed", &MainMenuUI::OnEndlessButtonPressed);
    t.Message("OnOptionTreeClosed", &MainMenuUI::OnOptionTreeClosed);
    t.Message("OnSettingsButtonPressed", &MainMenuUI::OnSettingsButtonPressed);
    t.Message("OnApplyButtonPressed", &MainMenuUI::OnApplyButtonPressed);
    t.Message("OnExitButtonPressed", &MainMenuUI::OnExitButtonPressed);
}

namespace {
void ShowRect(const Ref<RectTransform>& rect, bool shown) {
    // An unassigned panel is skipped, so callers need no null checks of their own.
    if (rect) rect->gameObject()->SetActive(shown);
}

void DisableEaselExtraBrushes() {
    if (CanvasPainter* painter = CanvasPainterUI::EaselPainter()) painter->DisableExtraBrushes();
}
} // namespace

bool MainMenuUI::CanContinue() {
    const Player* player = Player::Instance();
    // A missing player counts as nothing to continue.
    if (!player || !player->CanContinueGame()) return false;
    return EndlessOptionTree::IsActScene(player->scene());
}

void MainMenuUI::Start() {
    // Set once, when the menu starts; the button handlers call CanContinue again rather than rely
    // on this state.
    if (continueButton) continueButton->SetInteractable(CanContinue());
    ShowRect(confirmStartPanel, false);
    ShowRect(settingsPanel, false);
    // The scene chosen in the tree goes straight to StartGameEndless.
    if (endlessOptionTree)
        endlessOptionTree->OnOptionSelected.Add([this](const std::string& scene) { StartGameEndless(scene); }, this);
}

void MainMenuUI::OnEnable() { Device::SetScreenSleep(true); }
void MainMenuUI::OnDisable() { Device::SetScreenSleep(false); }

void MainMenuUI::OnStartButtonPressed() {
    // Nothing is reset at this point: the saved progress stays untouched until the confirm button
    // is pressed, and cancelling only hides the panel.
    if (CanContinue()) {
        ShowRect(confirmStartPanel, true);
        return;
    }
    if (Player* player = Player::Instance()) player->ShouldInitializeFromSave = false;
    StartGame(NewGameScene);
}

void MainMenuUI::OnConfirmStartButtonPressed() {
    ShowRect(confirmStartPanel, false);
    // Set before StartGame, where false means that the player and the tutorials are cleared.
    if (Player* player = Player::Instance()) player->ShouldInitializeFromSave = false;
    StartGame(NewGameScene);
}

void MainMenuUI::OnConfirmStartButtonCanceled() { ShowRect(confirmStartPanel, false); }

void MainMenuUI::OnContinueButtonPressed() {
    Player* player = Player::Instance();
    if (!player) return;
    if (!CanContinue()) {
        Log::Warning("MainMenuUI: the saved game names \"{}\", not an act; nothing to continue", player->scene());
        return;
    }
    // With true, StartGame skips both Clear calls, so the loaded progress survives into the act.
    player->ShouldInitializeFromSave = true;
    StartGame(player->scene());
}

bool MainMenuUI::SceneAvailable(const std::string& sceneName) {
    if (SceneManager::SceneExists(sceneName)) return true;
    Log::Error("MainMenuUI: the scene \"{}\" is not in this build; nothing is started", sceneName);
    return false;
}

void MainMenuUI::StartGame(const std::string& sceneName) {
    // Checked before the player is touched, so a start that cannot happen costs no progress.
    if (!SceneAvailable(sceneName)) return;
    if (Player* player = Player::Instance()) {
        player->IsEndlessMode = false;
        // Only a new game clears. Continue arrives with the flag true and changes nothing but the
        // endless mode.
        if (!player->ShouldInitializeFromSave) {
            player->Clear();
            if (ProgressionTutorials* tutorials = ProgressionTutorials::Instance()) tutorials->Clear();
        }
    }
    SceneTransitioner::LoadScene(sceneName, SlowMo);
    DisableEaselExtraBrushes();
}

void MainMenuUI::ShowTree(bool shown) {
    // The tree and the buttons are never meant to show together: one flag drives both, in opposite
    // senses.
    if (endlessOptionTree) endlessOptionTree->gameObject()->SetActive(shown);
    ShowRect(buttonsPanel, !shown);
}

void MainMenuUI::OnEndlessButtonPressed() {
    // The button works as a switch: an open tree is closed, a closed one opened.
    ShowTree(!(endlessOptionTree && endlessOptionTree->gameObject()->activeSelf()));
}

void MainMenuUI::OnOptionTreeClosed() { ShowTree(false); }

void MainMenuUI::StartGameEndless(const std::string& sceneName) {
    if (!SceneAvailable(sceneName)) return;
    ShowTree(false);
    if (Player* player = Player::Instance()) {
        player->IsEndlessMode = true;
        // An endless start clears the player whatever ShouldInitializeFromSave says, and unlike
        // StartGame it leaves the tutorials alone.
        player->Clear();
    }
    SceneTransitioner::LoadScene(sceneName, SlowMo);
    DisableEaselExtraBrushes();
}

void MainMenuUI::OnSettingsButtonPressed() {
    ShowRect(settingsPanel, true);
    ShowRect(buttonsPanel, false);
}

void MainMenuUI::OnApplyButtonPressed() {
    // The graphics options on this object apply what the settings panel chose.
    gameObject()->SendMessage("ApplyOptions");
    ShowRect(settingsPanel, false);
    ShowRect(buttonsPanel, true);
}

void MainMenuUI::OnExitButtonPressed() {
    // The flag is not reset, so repeated presses while a save is finishing start no second quit
    // routine.
    if (quitting_) return;
    quitting_ = true;
    StartRoutine(QuitWhenSaved());
}

} // namespace bm
