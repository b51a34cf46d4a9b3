/*
 * Registers the menu's button handlers under message names and routes them to the act, the panel
 * stack, the scene loader or the quit routine.
 */
#include "game/scenes/GameMenuUI.h"

#include "engine/core/Reflection.h"
#include "engine/platform/Device.h"
#include "game/progression/ActManager.h"
#include "game/scenes/SafeQuit.h"
#include "game/scenes/SceneTransitioner.h"
#include "game/ui/UISystem.h"

namespace bm {

BM_REGISTER_COMPONENT(GameMenuUI, Behaviour) {
    t.Message("OnCloseButtonPressed", &GameMenuUI::OnCloseButtonPressed);
    t.Message("OnMainMenuButtonPressed", &GameMenuUI::OnMainMenuButtonPressed);
    t.Message("OnExitButtonPressed", &GameMenuUI::OnExitButtonPressed);
    t.Message("OnClickOutsideUI", &GameMenuUI::OnClickOutsideUI);
}

void GameMenuUI::OnCloseButtonPressed() {
    if (isQuitting) return;
    // The act's own Unpause takes precedence; the panel is popped directly only where there is no
    // act.
    if (ActManager* act = ActManager::inst()) act->Unpause();
    else if (UISystem* ui = UISystem::instance()) ui->PopPanelState();
}

void GameMenuUI::OnClickOutsideUI() { OnCloseButtonPressed(); }

void GameMenuUI::OnMainMenuButtonPressed() {
    if (isQuitting) return;
    // Unpausing comes before the scene change, while the act is still there.
    if (ActManager* act = ActManager::inst()) act->Unpause();
    SceneTransitioner::LoadScene(SceneTransitioner::MainScene, 0.35f);
}

void GameMenuUI::OnExitButtonPressed() {
    if (isQuitting) return;
    // Set before the routine starts, so a second press cannot start another one.
    isQuitting = true;
    StartRoutine(QuitWhenSaved());
}

void GameMenuUI::OnEnable() { Device::SetScreenSleep(true); }

void GameMenuUI::OnDisable() { Device::SetScreenSleep(false); }

} // namespace bm
