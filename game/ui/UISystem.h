#pragma once
// UISystem: the registry of the game's nine full-screen panels. It shows exactly the panels of
// the current panel set, keeps a stack of earlier sets so that a screen opened over another
// returns to it, sends "OnOpen" to each panel that a new set opens, finds components on panels,
// and tells the world whether the pointer is over UI that blocks it (tag "BlockMouse").
// It lives on the root of the UI, which it keeps across scene loads.
//
//   UISystem::instance()->PushPanelState(UISystem::Panel::EASEL);   // open the easel screen
//   auto* ui = UISystem::instance()->GetPanel<CanvasPainterUI>(UISystem::Panel::EASEL, false);
//   UISystem::instance()->PopPanelState();                          // back to what was open
//   UISystem::instance()->speechManager->CreateTimedBubble("Pleb", "Nice colours.", 4, portrait);

#include "engine/core/Behaviour.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace bm {

class SpeechBubbleManager;

class UISystem : public Behaviour {
public:
    // One bit per panel; panel index i is the panel of bit 1 << i.
    enum class Panel : int32_t {
        NONE = 0,
        EASEL = 1,
        PAINTING_INSPECTOR = 2,
        ECONOMY_OVERVIEW = 4,
        MAIN_MENU = 8,
        GAME_MENU = 16,
        WIN_PANEL = 32,
        LOSE_PANEL = 64,
        CREDITS = 128,
        PAUSE_PANEL = 256,
        END = 257,
    };
    static constexpr int N_PANELS = 9;

    // The panel roots, in index order.
    Ref<GameObject> easel, paintingInspector, economyOverviewUI, mainMenu, gameMenu, winPanel, losePanel, creditsUI, pausePanel;
    // The notification feed and card factory.
    Ref<SpeechBubbleManager> speechManager;
    // Set when the game is won or lost; the registry itself does not read it.
    bool locked = false;

    // The registry, once it has started (null before, and after it is destroyed).
    static UISystem* instance();

    // The current set; writing it does not show or hide anything.
    Panel panelStates = Panel::NONE;
    const std::vector<Panel>& panelStateStack() const { return stack_; }
    const std::array<Ref<GameObject>, N_PANELS>& panelArr() const { return panelArr_; }

    // Makes `panels` the current set: shows exactly those panels and sends "OnOpen" to the
    // ones that were not open before.
    void SetPanelsToShow(Panel panels);
    // Pushes the current set, then shows `panels`.
    void PushPanelState(Panel panels);
    // Back to the set below the top one; nothing if only the bottom set is left.
    void PopPanelState();
    // Pops every set but the bottom one and shows it.
    void Clear();
    // The current set with PAUSE_PANEL added or removed.
    void ShowPausable(bool pausable);

    // The first component T on the root of a panel of `panel`, in index order (only panels
    // active themselves when onlyActive), or null.
    template <typename T> T* GetPanel(Panel panel, bool onlyActive) const {
        for (GameObject* go : GetPanels(panel, onlyActive))
            if (T* c = go->GetComponent<T>()) return c;
        return nullptr;
    }
    GameObject* GetPanelObject(Panel panel, bool onlyActive) const;
    std::vector<GameObject*> GetPanels(Panel panel, bool onlyActive) const;

    // True when a UI element under the pointer carries the tag "BlockMouse" (the event
    // system's elements under the pointer of this frame).
    bool IsPointerOverUI() const;
    // Every open screen closes itself: "OnCloseButtonPressed" to the UI root and all active objects under it.
    void OnBigCloseButtonClicked();
    // Pauses or unpauses the act through the pause handler (the act manager registers it).
    void OnPauseButtonPressed();
    // The act manager's pause toggle; an empty function removes it.
    static void SetPauseHandler(std::function<void()> handler);

    void Start() override;
    void OnDestroy() override;

private:
    std::array<Ref<GameObject>, N_PANELS> panelArr_;
    std::vector<Panel> stack_;
};

constexpr UISystem::Panel operator|(UISystem::Panel a, UISystem::Panel b) {
    return static_cast<UISystem::Panel>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr UISystem::Panel operator&(UISystem::Panel a, UISystem::Panel b) {
    return static_cast<UISystem::Panel>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}
constexpr UISystem::Panel operator~(UISystem::Panel a) { return static_cast<UISystem::Panel>(~static_cast<int32_t>(a)); }
// True if the two sets share a panel.
constexpr bool HasAny(UISystem::Panel set, UISystem::Panel panels) { return (set & panels) != UISystem::Panel::NONE; }

} // namespace bm
