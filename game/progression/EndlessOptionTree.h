#pragma once
// EndlessOptionTree: the record of which acts the player has reached, kept as a bit set in
// the preference "Levels_Unlocked" (DefaultOptionFlags when absent). The act manager records
// each act it starts; the endless-mode menu reads the bits to offer starting acts.

#include <cstdint>
#include <optional>
#include <string_view>

namespace bm {

class EndlessOptionTree {
public:
    enum OptionFlags : int32_t {
        CheckedSteam = 1,
        EndlessUnlocked = 2,
        Act1_1 = 16,
        Act2_1 = 32,
        Act2_2 = 64,
        Act3_1 = 128,
        Act3_2 = 256,
        Act3_3 = 512,
        Act3_4 = 1024,
    };

    static constexpr const char* PrefsString = "Levels_Unlocked";
    static constexpr int32_t DefaultOptionFlags = EndlessUnlocked | Act1_1; // 18

    // The bit a scene name stands for ("Act2.1" → Act2_1, any "ActWin3.x" → EndlessUnlocked).
    static std::optional<OptionFlags> FlagForScene(std::string_view sceneName);
    // ORs the scene's bit into the stored flags. Unknown and empty names change nothing.
    static void UnlockAct(std::string_view sceneName);
    // The stored flags, DefaultOptionFlags when the preference is absent.
    static int32_t UnlockedFlags();
};

} // namespace bm
