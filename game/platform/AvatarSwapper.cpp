#include "game/platform/AvatarSwapper.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/platform/AvatarSelection.h"

namespace bm {

BM_REGISTER_COMPONENT(AvatarSwapper, Behaviour) {
    t.Field("nameText", &AvatarSwapper::nameText);
    t.Field("avatarNames", &AvatarSwapper::avatarNames, TranslateableAttribute{});
}

void AvatarSwapper::Start() {
    auto* button = GetComponent<Button>();
    if (!button) {
        Log::Error("AvatarSwapper on {}: no Button on the same object", gameObject()->name);
        return;
    }
    button->onClick.AddListener([this] { Swap(); }, this);
    ShowName();
}

void AvatarSwapper::ShowName() {
    const AvatarSelection* selection = AvatarSelection::Instance();
    if (!nameText || !selection) return;
    const int current = static_cast<int>(selection->CurrentAvatar);
    if (current >= 0 && current < static_cast<int>(avatarNames.size())) nameText->text = avatarNames[static_cast<size_t>(current)];
}

void AvatarSwapper::Swap() {
    AvatarSelection* selection = AvatarSelection::Instance();
    if (!selection) return;
    const int count = static_cast<int>(AvatarSelection::Avatar::End);
    const int current = static_cast<int>(selection->CurrentAvatar);
    // A stored value outside the avatars starts the round again.
    const int next = current >= 0 && current < count ? (current + 1) % count : 0;
    selection->SetAvatar(static_cast<AvatarSelection::Avatar>(next));
    ShowName();
    // Pictures of the avatar on the button (ReplaceIfZazevu) follow at once, also when the
    // new avatar brings no language of its own.
    gameObject()->BroadcastMessage("UpdateSwap");
}

} // namespace bm
