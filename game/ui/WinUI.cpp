/*
 * Fills and runs the review panel. The Display methods apply the texts and picture through Style,
 * store the settings of the buttons in use, arm their click listeners and set their visibility at
 * once; Update then repeats the visibility check every frame. A click runs the button's action and
 * then `onComplete`. Enabling the panel pushes an objective to the main character's action system
 * and disabling it withdraws that same one, recognised by `hold_`. Hide closes the panel through
 * UISystem's stack.
 */
#include "game/ui/WinUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/agents/MainCharacterController.h"
#include "game/painting/Painting.h"
#include "game/ui/UISystem.h"

namespace bm {

BM_REGISTER_COMPONENT(WinUI, Behaviour) {
    t.Field("title", &WinUI::title);
    t.Field("content", &WinUI::content);
    t.Field("imageText", &WinUI::imageText);
    t.Field("background", &WinUI::background);
    t.Field("images", &WinUI::images);
    t.Field("portrait", &WinUI::portrait);
    t.Field("leftButton", &WinUI::leftButton);
    t.Field("rightButton", &WinUI::rightButton);
    t.Field("closeButton", &WinUI::closeButton);
    t.Message("Hide", &WinUI::Hide);
}

namespace {
void SetButtonLabel(Button* button, const std::string& label) {
    if (!button) return;
    if (Text* text = button->GetComponentInChildren<Text>(true)) text->text = label;
}

MainCharacterController* WinUIMainCharacter() { return FindObjectOfType<MainCharacterController>(); }
} // namespace

void WinUI::Awake() {
    if (Button* close = closeButton.Get()) close->onClick.AddListener([this] { Hide(); }, this);
}

void WinUI::OnEnable() {
    MainCharacterController* mc = WinUIMainCharacter();
    AgentActionSystem* system = mc ? mc->agentActionSystem.Get() : nullptr;
    if (!system) return;
    // A new object for each opening, since OnDisable finds its own objective by identity.
    hold_ = std::make_shared<HoldState>();
    system->PushObjective(hold_);
}

void WinUI::OnDisable() {
    MainCharacterController* mc = WinUIMainCharacter();
    AgentActionSystem* system = mc ? mc->agentActionSystem.Get() : nullptr;
    // Moved out before the early return, so `hold_` ends up empty on every path. The local keeps
    // the object alive to the end, so an equal address below can only mean this panel's hold.
    std::shared_ptr<HoldState> hold = std::move(hold_);
    if (!system || !hold) return;
    // Only the hold this panel pushed: still queued (opened and closed within a frame) it is
    // dropped from the queue; current, it is stopped.
    std::erase_if(system->addedObjectives, [&](const AgentActionSystem::StateCommand& c) { return c.obj == hold; });
    if (system->CurrentState() == hold.get()) system->StopCurrentObjective(true);
}

void WinUI::Update() { CheckRequirements(); }

void WinUI::Style(const WinUIConfiguration& config) {
    if (Text* t = title.Get()) t->text = config.title;
    if (Text* t = content.Get()) t->text = config.content;
    if (Text* t = imageText.Get()) t->text = config.imageText;
    for (const Ref<GameObject>& image : images)
        if (GameObject* go = image.Get()) go->SetActive(false);
    // An index outside the list, such as -1, leaves all the images hidden. The sign is tested
    // first because a negative value cast to size_t would become huge.
    if (config.imageIndex >= 0 && static_cast<size_t>(config.imageIndex) < images.size())
        if (GameObject* go = images[static_cast<size_t>(config.imageIndex)].Get()) go->SetActive(true);
    // Only choice 0 shows the painting, so the other choices leave the portrait's texture and
    // rotation alone.
    if (config.imageIndex != 0) return;
    if (RawImage* image = portrait.Get()) {
        image->texture = config.painting;
        // glm's quaternion constructor takes w first, so (1, 0, 0, 0) is no rotation: a portrait
        // painting stays upright and a landscape one is turned.
        image->transform()->localRotation = config.isPortrait ? glm::quat(1.0f, 0.0f, 0.0f, 0.0f) : Painting::LandscapeRotator;
    }
}

void WinUI::Arm(Button* button, const ButtonSettings& settings) {
    if (!button) return;
    SetButtonLabel(button, settings.text);
    // A review shown again (the card's cancel re-opens the panel) replaces the old action.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(
        [this, action = settings.onClick] {
            // A button without an action still completes the review.
            if (action) action();
            onComplete.Invoke(this);
            // Subscriptions to `onComplete` last for one click; whoever wants the next one has to
            // subscribe again.
            onComplete.Clear();
        },
        this);
}

void WinUI::DisplaySingleOption(const WinUIConfiguration& config, ButtonSettings buttonSettings) {
    Style(config);
    if (Button* left = leftButton.Get()) left->gameObject()->SetActive(false);
    // A single option forgets the left button of an earlier two-option review, so the
    // per-frame check cannot bring that button back.
    leftButtonSettings.reset();
    rightButtonSettings = std::move(buttonSettings);
    Arm(rightButton.Get(), *rightButtonSettings);
    // Applies the requirement now instead of at the next Update. It also brings back a right
    // button that an earlier review's requirement had hidden.
    CheckRequirements();
}

void WinUI::DisplayDoubleOption(const WinUIConfiguration& config, ButtonSettings left, ButtonSettings right) {
    Style(config);
    if (Button* button = leftButton.Get()) button->gameObject()->SetActive(true);
    leftButtonSettings = std::move(left);
    rightButtonSettings = std::move(right);
    Arm(leftButton.Get(), *leftButtonSettings);
    Arm(rightButton.Get(), *rightButtonSettings);
    CheckRequirements();
}

void WinUI::CheckRequirements() {
    // Points at the optionals, so the stored functions are not copied every frame.
    const std::pair<Button*, const std::optional<ButtonSettings>*> buttons[] = {{leftButton.Get(), &leftButtonSettings},
                                                                                 {rightButton.Get(), &rightButtonSettings}};
    for (const auto& [button, settings] : buttons) {
        if (!button || !settings->has_value()) continue;
        // A button without a requirement function counts as allowed.
        const bool shown = !(*settings)->requirements || (*settings)->requirements();
        if (button->gameObject()->activeSelf() != shown) button->gameObject()->SetActive(shown);
    }
}

void WinUI::Hide() {
    // The stored settings remain, so the buttons still follow their requirements, but their
    // actions are gone until a Display method arms them again.
    if (Button* b = leftButton.Get()) b->onClick.RemoveAllListeners();
    if (Button* b = rightButton.Get()) b->onClick.RemoveAllListeners();
    if (UISystem* ui = UISystem::instance()) ui->PopPanelState();
}

Button* WinUI::actionButton() const {
    Button* left = leftButton.Get();
    if (left && left->gameObject()->activeInHierarchy() && left->enabled() && left->IsInteractable()) return left;
    // Returned without the checks made on the left button, so it can be hidden or null.
    return rightButton.Get();
}

} // namespace bm
