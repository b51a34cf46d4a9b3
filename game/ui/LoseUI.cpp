/*
 * Exposes two button handlers as named messages that scene data can call. Quitting is a routine,
 * so it needs this component to run it; the menu change is a single call.
 */
#include "game/ui/LoseUI.h"

#include "engine/core/Reflection.h"
#include "game/scenes/SafeQuit.h"
#include "game/scenes/SceneTransitioner.h"

namespace bm {

BM_REGISTER_COMPONENT(LoseUI, Behaviour) {
    t.Field("mainMenuSceneName", &LoseUI::mainMenuSceneName);
    t.Message("OnExitButtonPressed", &LoseUI::OnExitButtonPressed);
    t.Message("OnMainMenuButtonPressed", &LoseUI::OnMainMenuButtonPressed);
}

void LoseUI::OnExitButtonPressed() { StartRoutine(QuitWhenSaved()); }

void LoseUI::OnMainMenuButtonPressed() { SceneTransitioner::LoadScene(mainMenuSceneName, 0.35f); }

} // namespace bm
