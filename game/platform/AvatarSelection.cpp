/*
 * Keeps CurrentAvatar and one stored integer in step, reading it on creation and writing it on
 * each SetAvatar.
 */
#include "game/platform/AvatarSelection.h"

#include "engine/core/Reflection.h"
#include "engine/data/Prefs.h"

namespace bm {

BM_REGISTER_COMPONENT(AvatarSelection, Behaviour) {}

void AvatarSelection::Awake() { CurrentAvatar = static_cast<Avatar>(Prefs::GetInt(PrefsKey, 0)); }

void AvatarSelection::SetAvatar(Avatar avatar) {
    CurrentAvatar = avatar;
    Prefs::SetInt(PrefsKey, static_cast<int>(avatar));
    // Listeners run last, so they find the new avatar both in CurrentAvatar and in the
    // preferences.
    onAvatarChanged.Invoke(avatar);
}

} // namespace bm
