#pragma once
// GameMenuUI: the game menu (panel GAME_MENU), opened by pausing an act. Close and a click
// outside resume the act (in a scene without one, such as an ending, they close the top panel); the main-menu button resumes (if there is an act) and goes back to
// "main"; Exit quits once no save is in progress, and every button is ignored meanwhile.
// Shown, the screen follows the system's sleep setting; hidden, it never sleeps. (The
// preferences need no flush here: every write reaches the file at once.)

#include "engine/core/Behaviour.h"

namespace bm {

class GameMenuUI : public Behaviour {
public:
    bool isQuitting = false; // a quit is under way

    void OnCloseButtonPressed();
    void OnMainMenuButtonPressed();
    void OnExitButtonPressed();
    void OnClickOutsideUI();

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace bm
