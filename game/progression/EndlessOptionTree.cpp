/*
 * Turns scene names into bits of one stored integer and offers the acts as menu buttons. UnlockAct
 * is the writing side and needs no instance, so gameplay scenes can call it without the menu. On
 * the menu side Start wires the buttons and reads the flags back, but only to decide on the Toggle
 * button; the act buttons ignore them.
 */
#include "game/progression/EndlessOptionTree.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/data/Prefs.h"
#include "engine/ui/Button.h"

#include <utility>

namespace bm {

BM_REGISTER_COMPONENT(EndlessOptionTree, Behaviour) {
    t.Field("Act1_1", &EndlessOptionTree::Act1_1);
    t.Field("Act2_1", &EndlessOptionTree::Act2_1);
    t.Field("Act2_2", &EndlessOptionTree::Act2_2);
    t.Field("Act3_1", &EndlessOptionTree::Act3_1);
    t.Field("Act3_2", &EndlessOptionTree::Act3_2);
    t.Field("Act3_3", &EndlessOptionTree::Act3_3);
    t.Field("Act3_4", &EndlessOptionTree::Act3_4);
    t.Field("Toggle", &EndlessOptionTree::Toggle);
}

std::optional<EndlessOptionTree::OptionFlags> EndlessOptionTree::FlagForScene(std::string_view sceneName) {
    using F = OptionFlags;
    // The names must match the scene names exactly, and a new act or ending scene needs a row
    // here, or reaching it records nothing.
    static constexpr std::array<std::pair<std::string_view, OptionFlags>, 11> table{{
        {"Act1.1", F::Act1_1},
        {"Act2.1", F::Act2_1},
        {"Act2.2", F::Act2_2},
        {"Act3.1", F::Act3_1},
        {"Act3.2", F::Act3_2},
        {"Act3.3", F::Act3_3},
        {"Act3.4", F::Act3_4},
        {"ActWin3.1", F::EndlessUnlocked},
        {"ActWin3.2", F::EndlessUnlocked},
        {"ActWin3.3", F::EndlessUnlocked},
        {"ActWin3.4", F::EndlessUnlocked},
    }};
    for (const auto& [name, flag] : table)
        if (name == sceneName) return flag;
    return std::nullopt;
}

int32_t EndlessOptionTree::UnlockedFlags() { return Prefs::GetInt(PrefsString, DefaultOptionFlags); }

void EndlessOptionTree::UnlockAct(std::string_view sceneName) {
    auto flag = FlagForScene(sceneName);
    if (!flag) return;
    // Bits are only added. With nothing stored, reaching "Act2.1" writes 18 | 32 = 50, so the
    // defaults become part of the saved value.
    Prefs::SetInt(PrefsString, UnlockedFlags() | static_cast<int32_t>(*flag));
}

std::array<Button*, 7> EndlessOptionTree::ActButtons() const {
    // The order must match ActScenes, since Start pairs button i with scene i; a swap would start
    // the wrong act.
    return {Act1_1.Get(), Act2_1.Get(), Act2_2.Get(), Act3_1.Get(), Act3_2.Get(), Act3_3.Get(), Act3_4.Get()};
}

void EndlessOptionTree::UpdateInteraction() {
    for (Button* b : ActButtons())
        if (b) b->SetInteractable(true);
}

void EndlessOptionTree::Start() {
    const std::array<Button*, 7> buttons = ActButtons();
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (!buttons[i]) continue;
        // A string of its own for each button, captured by value, because the listener outlives
        // this loop pass.
        const std::string scene = ActScenes[i];
        buttons[i]->onClick.AddListener([this, scene] { OnOptionSelected.Invoke(scene); }, this);
    }
    // The default 18 contains the bit 2, so a player without stored flags sees the button.
    if (Toggle) Toggle->gameObject()->SetActive((UnlockedFlags() & static_cast<int32_t>(OptionFlags::EndlessUnlocked)) != 0);
    // Comes last, after the listeners are attached. Showing the tree again runs OnEnable, not this
    // setup.
    gameObject()->SetActive(false);
}

void EndlessOptionTree::OnEnable() { UpdateInteraction(); }

} // namespace bm
