#pragma once
// AvatarSelection: which avatar the player chose, kept in the preferences under PrefsKey. A
// global singleton (slot 6), made without a template; it reads the preference when created.

#include "engine/core/Event.h"
#include "game/common/MonoSingleton.h"

#include <cstdint>

namespace bm {

class AvatarSelection : public MonoSingleton<AvatarSelection> {
public:
    enum class Avatar : int32_t { Brushmonger = 0, Zazevu = 1, Vorlan = 2, End = 3 };
    static constexpr const char* PrefsKey = "CurrentAvatar";

    // As stored: a value outside the avatars is kept as it is; its readers fall back.
    Avatar CurrentAvatar = Avatar::Brushmonger;
    Event<Avatar> onAvatarChanged;

    // Reads CurrentAvatar from the preferences (0 when absent).
    void Awake() override;
    // Stores the avatar, writes the preference and raises onAvatarChanged.
    void SetAvatar(Avatar avatar);
};

} // namespace bm
