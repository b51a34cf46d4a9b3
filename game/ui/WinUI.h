#pragma once
// WinUI: the review panel (WIN_PANEL): a title, the critic's verdict, the painting and one or
// two buttons that load the next act; a close button hides it. While the panel is enabled
// the main character is held still (HoldState).
//
//   winUI->DisplaySingleOption(config, {.requirements = [] { return true; }, .text = "On", .onClick = load});
//
// Each button with settings is shown exactly while its requirement holds, checked every frame.

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/agents/AgentActionSystem.h"
#include "game/ui/WinUIConfiguration.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace bm {

class Button;
class Image;
class RawImage;
class Text;

class WinUI : public Behaviour {
public:
    struct ButtonSettings {
        std::function<bool()> requirements; // the button is shown while this returns true
        std::string text;                   // its label
        std::function<void()> onClick;
    };

    // Holds the main character still while the panel is open; no behaviour of its own.
    class HoldState : public AgentActionSystem::State {};

    Event<WinUI*> onComplete;

    // --- widgets -----------------------------------------------------------------------------
    Ref<Text> title, content, imageText;
    Ref<Image> background;
    std::vector<Ref<GameObject>> images; // one per image choice; 0 shows the painting
    Ref<RawImage> portrait;
    Ref<Button> leftButton, rightButton, closeButton;

    std::optional<ButtonSettings> leftButtonSettings, rightButtonSettings;

    void DisplaySingleOption(const WinUIConfiguration& config, ButtonSettings buttonSettings);
    void DisplayDoubleOption(const WinUIConfiguration& config, ButtonSettings left, ButtonSettings right);
    void Style(const WinUIConfiguration& config);
    void CheckRequirements();
    // Removes the buttons' click listeners and closes the top panel.
    void Hide();
    // The left button while it is shown and usable, otherwise the right one.
    Button* actionButton() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Arm(Button* button, const ButtonSettings& settings);
    std::shared_ptr<HoldState> hold_; // the main character's hold while the panel is enabled
};

} // namespace bm
