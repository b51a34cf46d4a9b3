/*
 * Swaps the sprite of the sibling Image for the entry at the chosen avatar's number. Awake finds
 * the Image and subscribes to language changes; OnEnable, that event and the UpdateSwap message
 * then lead to the same swap.
 */
#include "game/platform/ReplaceIfZazevu.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Image.h"
#include "game/localisation/TranslationStore.h"
#include "game/platform/AvatarSelection.h"

namespace bm {

BM_REGISTER_COMPONENT(ReplaceIfZazevu, Behaviour) {
    t.Field("sprites", &ReplaceIfZazevu::sprites);
    t.Message("UpdateSwap", &ReplaceIfZazevu::UpdateSwap);
}

void ReplaceIfZazevu::Awake() {
    img = GetComponent<Image>();
    if (img) src = img->sprite;
    if (TranslationStore* store = TranslationStore::Instance()) store->onLanguageChanged.Add([this] { UpdateSwap(); }, this);
}

void ReplaceIfZazevu::OnEnable() {
    // src is empty when there was no Image or it had no sprite; enabling then changes nothing.
    if (src) UpdateSwap();
}

void ReplaceIfZazevu::UpdateSwap() {
    const AvatarSelection* selection = AvatarSelection::Instance();
    // Without an AvatarSelection the Brushmonger entry is used.
    const int a = static_cast<int>(selection ? selection->CurrentAvatar : AvatarSelection::Avatar::Brushmonger);
    if (a < 0 || a >= static_cast<int>(sprites.size())) {
        Log::Error("Index in avatar selection: {} is out of range", a);
        return;
    }
    if (img) img->sprite = sprites[static_cast<size_t>(a)];
}

} // namespace bm
