#pragma once
// LoseUI: the panel of the lose scene (LOSE_PANEL). Its main button returns to the main menu;
// its exit button quits the application (after any save in progress).

#include "engine/core/Behaviour.h"

#include <string>

namespace bm {

class LoseUI : public Behaviour {
public:
    std::string mainMenuSceneName = "main"; // where the main button goes

    // Quits the application.
    void OnExitButtonPressed();
    // Loads mainMenuSceneName through the scene transitioner.
    void OnMainMenuButtonPressed();
};

} // namespace bm
