#include "game/progression/EndlessOptionTree.h"

#include "engine/data/Prefs.h"

#include <array>
#include <utility>

namespace bm {

std::optional<EndlessOptionTree::OptionFlags> EndlessOptionTree::FlagForScene(std::string_view sceneName) {
    static constexpr std::array<std::pair<std::string_view, OptionFlags>, 11> table{{
        {"Act1.1", Act1_1},
        {"Act2.1", Act2_1},
        {"Act2.2", Act2_2},
        {"Act3.1", Act3_1},
        {"Act3.2", Act3_2},
        {"Act3.3", Act3_3},
        {"Act3.4", Act3_4},
        {"ActWin3.1", EndlessUnlocked},
        {"ActWin3.2", EndlessUnlocked},
        {"ActWin3.3", EndlessUnlocked},
        {"ActWin3.4", EndlessUnlocked},
    }};
    for (const auto& [name, flag] : table)
        if (name == sceneName) return flag;
    return std::nullopt;
}

int32_t EndlessOptionTree::UnlockedFlags() { return Prefs::GetInt(PrefsString, DefaultOptionFlags); }

void EndlessOptionTree::UnlockAct(std::string_view sceneName) {
    auto flag = FlagForScene(sceneName);
    if (!flag) return;
    Prefs::SetInt(PrefsString, UnlockedFlags() | *flag);
}

} // namespace bm
