#pragma once
// EndlessOptionTree: the main menu's list of starting acts for an endless game, and the record
// of which acts the player has reached, kept as a bit set in the preference "Levels_Unlocked"
// (DefaultOptionFlags when absent). The act manager records each act it starts.
//
// The menu half: on its first frame each act button raises OnOptionSelected with its scene
// name, the Toggle button (which opens the tree) is shown exactly when EndlessUnlocked is
// stored, and the tree hides itself. Whenever it is shown every act button is interactive.

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace bm {

class Button;

class EndlessOptionTree : public Behaviour {
public:
    enum class OptionFlags : int32_t {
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
    // The event with the chosen scene name.
    using OptionEvent = Event<const std::string&>;

    static constexpr const char* PrefsString = "Levels_Unlocked";
    static constexpr int32_t DefaultOptionFlags = 18; // EndlessUnlocked | Act1_1
    // The starting acts, in the order of the buttons.
    static constexpr std::array<const char*, 7> ActScenes = {"Act1.1", "Act2.1", "Act2.2", "Act3.1", "Act3.2", "Act3.3", "Act3.4"};
    // True if `scene` is one of ActScenes.
    static bool IsActScene(std::string_view scene) {
        for (const char* act : ActScenes)
            if (scene == act) return true;
        return false;
    }

    // --- editor fields -----------------------------------------------------------------------
    Ref<Button> Act1_1, Act2_1, Act2_2, Act3_1, Act3_2, Act3_3, Act3_4;
    Ref<Button> Toggle; // opens the tree; outside it

    OptionEvent OnOptionSelected;

    // The bit a scene name stands for ("Act2.1" → Act2_1, any "ActWin3.x" → EndlessUnlocked).
    static std::optional<OptionFlags> FlagForScene(std::string_view sceneName);
    // ORs the scene's bit into the stored flags. Unknown and empty names change nothing.
    static void UnlockAct(std::string_view sceneName);
    // The stored flags, DefaultOptionFlags when the preference is absent.
    static int32_t UnlockedFlags();

    // Makes all seven act buttons interactive, whatever flags are stored.
    void UpdateInteraction();

    void Start() override;
    void OnEnable() override;

private:
    std::array<Button*, 7> ActButtons() const;
};

} // namespace bm
