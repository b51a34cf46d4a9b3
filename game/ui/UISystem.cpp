/*
 * Switches the full-screen panels from a bit set, with the current set in `panelStates` and the
 * sets to return to in `stack_`. Push, pop, clear and the pause toggle all end in SetPanelsToShow,
 * which activates or deactivates the panel objects. Start has to run first: it registers the
 * instance, fills `panelArr_` and pushes the bottom entry that pop and clear leave in place. The
 * pause handler belongs to no instance, so it can be registered before Start.
 */
#include "game/ui/UISystem.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/ui/EventSystem.h"
#include "game/ui/SpeechBubbleManager.h"

namespace bm {

using UISystemPanel = UISystem::Panel;
BM_REGISTER_ENUM(UISystemPanel, {{"NONE", UISystemPanel::NONE},
                                   {"EASEL", UISystemPanel::EASEL},
                                   {"PAINTING_INSPECTOR", UISystemPanel::PAINTING_INSPECTOR},
                                   {"ECONOMY_OVERVIEW", UISystemPanel::ECONOMY_OVERVIEW},
                                   {"MAIN_MENU", UISystemPanel::MAIN_MENU},
                                   {"GAME_MENU", UISystemPanel::GAME_MENU},
                                   {"WIN_PANEL", UISystemPanel::WIN_PANEL},
                                   {"LOSE_PANEL", UISystemPanel::LOSE_PANEL},
                                   {"CREDITS", UISystemPanel::CREDITS},
                                   {"PAUSE_PANEL", UISystemPanel::PAUSE_PANEL},
                                   {"END", UISystemPanel::END}});

BM_REGISTER_COMPONENT(UISystem, Behaviour) {
    t.Field("easel", &UISystem::easel);
    t.Field("paintingInspector", &UISystem::paintingInspector);
    t.Field("economyOverviewUI", &UISystem::economyOverviewUI);
    t.Field("mainMenu", &UISystem::mainMenu);
    t.Field("gameMenu", &UISystem::gameMenu);
    t.Field("winPanel", &UISystem::winPanel);
    t.Field("losePanel", &UISystem::losePanel);
    t.Field("creditsUI", &UISystem::creditsUI);
    t.Field("pausePanel", &UISystem::pausePanel);
    t.Field("speechManager", &UISystem::speechManager);
    t.Field("locked", &UISystem::locked);
    t.Message("SetPanelsToShow", &UISystem::SetPanelsToShow);
    t.Message("PushPanelState", &UISystem::PushPanelState);
    t.Message("PopPanelState", &UISystem::PopPanelState);
    t.Message("Clear", &UISystem::Clear);
    t.Message("ShowPausable", &UISystem::ShowPausable);
    t.Message("OnBigCloseButtonClicked", &UISystem::OnBigCloseButtonClicked);
    t.Message("OnPauseButtonPressed", &UISystem::OnPauseButtonPressed);
}

namespace {
Ref<UISystem> current;
std::function<void()> pauseHandler;

// Index 3 tests 1 << 3 = 8, which is MAIN_MENU.
bool Has(UISystem::Panel set, int index) { return (static_cast<int32_t>(set) & (1 << index)) != 0; }
} // namespace

UISystem* UISystem::instance() { return current.Get(); }

void UISystem::SetPauseHandler(std::function<void()> handler) { pauseHandler = std::move(handler); }

void UISystem::Start() {
    current.Reset(this);
    GameObject::DontDestroyOnLoad(transform()->root()->gameObject());
    // The order must follow the bits of Panel, because position i is shown for bit 1 << i;
    // swapping two entries would open the wrong screens.
    panelArr_ = {easel, paintingInspector, economyOverviewUI, mainMenu, gameMenu, winPanel, losePanel, creditsUI, pausePanel};
    // Every panel's components come to life before the first set is shown.
    for (const auto& p : panelArr_)
        if (GameObject* go = p.Get()) go->SetActive(true);
    // Sent while the panels are still switched on, so those under this object can receive it; the
    // push that follows switches them off.
    gameObject()->BroadcastMessage("Initialize");
    // Saves the initial `panelStates` as the bottom entry, so the stack holds at least one set
    // from here on.
    PushPanelState(Panel::NONE);
    // An act enabled before this registry started (its scene brought the UI) asked for the
    // pause control when there was none to show.
    if (pauseHandler) ShowPausable(true);
}

void UISystem::OnDestroy() {
    // A newer UISystem may have registered itself already; destroying the older one must not
    // unregister it.
    if (current.Get() == this) current.Reset();
}

void UISystem::SetPanelsToShow(Panel panels) {
    Panel old = panelStates;
    // Stored before any message goes out, so an "OnOpen" handler that reads `panelStates` sees the
    // new set.
    panelStates = panels;
    // Going from EASEL (1) to EASEL with PAUSE_PANEL (257) leaves 256, so only the pause panel is
    // told that it opened.
    Panel opened = panels & ~old;
    for (int i = 0; i < N_PANELS; ++i) {
        GameObject* go = panelArr_[static_cast<size_t>(i)].Get();
        if (!go) {
            Log::Error("Panel at index: {} is null", i);
            continue;
        }
        go->SetActive(Has(panels, i));
        // Comes after SetActive, so the panel is switched on when the message reaches it.
        if (Has(opened, i)) go->SendMessage("OnOpen");
    }
}

void UISystem::PushPanelState(Panel panels) {
    // The stack holds the sets to go back to, not the one on show. If the current set is
    // PAUSE_PANEL over a stack of [NONE], pushing EASEL makes the stack [NONE, PAUSE_PANEL], and a
    // pop shows PAUSE_PANEL again.
    stack_.push_back(panelStates);
    SetPanelsToShow(panels);
}

void UISystem::PopPanelState() {
    if (stack_.size() <= 1) return;
    Panel top = stack_.back();
    stack_.pop_back();
    SetPanelsToShow(top);
}

void UISystem::Clear() {
    Log::Info("CLEAR");
    while (stack_.size() > 1) {
        Log::Info("CLR");
        stack_.pop_back();
    }
    // The bottom entry is shown but stays on the stack, so later pushes and pops work as they did
    // after Start. The stack is empty only before Start.
    SetPanelsToShow(stack_.empty() ? Panel::NONE : stack_.back());
}

void UISystem::ShowPausable(bool pausable) {
    // Changes the current set in place without pushing, so there is no extra level to pop; sets
    // already on the stack keep their own pause bit.
    SetPanelsToShow(pausable ? panelStates | Panel::PAUSE_PANEL : panelStates & ~Panel::PAUSE_PANEL);
}

std::vector<GameObject*> UISystem::GetPanels(Panel panel, bool onlyActive) const {
    std::vector<GameObject*> out;
    for (int i = 0; i < N_PANELS; ++i) {
        GameObject* go = panelArr_[static_cast<size_t>(i)].Get();
        if (!go || !Has(panel, i) || (onlyActive && !go->activeSelf())) continue;
        out.push_back(go);
    }
    return out;
}

GameObject* UISystem::GetPanelObject(Panel panel, bool onlyActive) const {
    auto panels = GetPanels(panel, onlyActive);
    return panels.empty() ? nullptr : panels.front();
}

bool UISystem::IsPointerOverUI() const {
    // Every hit counts, not just the first, so a blocking element blocks even when another lies
    // over it.
    for (const RaycastResult& hit : EventSystem::CurrentPointerHits())
        if (GameObject* go = hit.gameObject.Get(); go && go->CompareTag("BlockMouse")) return true;
    return false;
}

void UISystem::OnBigCloseButtonClicked() { gameObject()->BroadcastMessage("OnCloseButtonPressed"); }

void UISystem::OnPauseButtonPressed() {
    if (!pauseHandler) {
        Log::Warning("OnPauseButtonPressed: no act manager has registered a pause handler");
        return;
    }
    pauseHandler();
}

} // namespace bm
