#pragma once
// MainMenuUI: the main menu's buttons, on the menu's canvas "3DMainMenu" in the scene "main".
// New Game asks first when a saved game could be continued; Continue loads the saved act
// (only an act scene's name is accepted); Endless opens the list of starting acts; Settings
// swaps the buttons for the settings panel; Exit quits once no save is in progress.
// Shown, the screen follows the system's sleep setting; hidden, it never sleeps.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

#include <string>

namespace bm {

class Button;
class EndlessOptionTree;
class RectTransform;

class MainMenuUI : public Behaviour {
public:
    static constexpr const char* NewGameScene = "Act1.1";
    static constexpr float SlowMo = 0.35f;

    // --- editor fields -----------------------------------------------------------------------
    Ref<Button> continueButton;
    Ref<RectTransform> confirmStartPanel, buttonsPanel, settingsPanel;
    Ref<EndlessOptionTree> endlessOptionTree;

    // Whether the saved game can be continued: the record says so and names an act scene.
    static bool CanContinue();

    void OnStartButtonPressed();
    void OnConfirmStartButtonPressed();
    void OnConfirmStartButtonCanceled();
    void OnContinueButtonPressed();
    void OnEndlessButtonPressed();
    void OnOptionTreeClosed();
    void OnSettingsButtonPressed();
    void OnApplyButtonPressed();
    void OnExitButtonPressed();

    // A story game: a new one (the player and the one-shot hints reset) unless the saved game
    // is being continued.
    void StartGame(const std::string& sceneName);
    // An endless game from `sceneName`.
    void StartGameEndless(const std::string& sceneName);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // A start into a scene this build lacks (the later acts of the endless list) changes nothing.
    static bool SceneAvailable(const std::string& sceneName);
    void ShowTree(bool shown);
    bool quitting_ = false;
};

} // namespace bm
