/*
 * Picks a title image by the current character language and turns the others off. Awake fills in a
 * missing default image, subscribes UpdateImage to language changes and also runs it once, since
 * the event alone would leave the title undecided until the next change.
 */
#include "game/platform/TitleQuiller.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Image.h"
#include "game/localisation/TranslationStore.h"
#include "game/platform/CharacterLanguages.h"

namespace bm {

BM_REGISTER_COMPONENT(TitleQuiller, Behaviour) {
    t.Field("image", &TitleQuiller::image);
    t.Field("zazevuImage", &TitleQuiller::zazevuImage);
    t.Field("japaneseImage", &TitleQuiller::japaneseImage);
    t.Field("chineseImage", &TitleQuiller::chineseImage);
}

void TitleQuiller::Awake() {
    if (!image) image = GetComponent<Image>();
    if (TranslationStore* store = TranslationStore::Instance()) store->onLanguageChanged.Add([this] { UpdateImage(); }, this);
    UpdateImage();
}

void TitleQuiller::UpdateImage() {
    const std::string key = CharacterLanguages::Current();
    Image* shown = image.Get();
    if (key == CharacterLanguages::Zazevu) shown = zazevuImage.Get();
    else if (key == CharacterLanguages::Japanese) shown = japaneseImage.Get();
    else if (key == CharacterLanguages::Chinese) shown = chineseImage.Get();
    // Compares Images, not fields, so one Image set in two fields stays on when it is the one
    // shown; empty fields are skipped.
    for (const Ref<Image>& i : {image, zazevuImage, japaneseImage, chineseImage})
        if (Image* img = i.Get()) img->SetEnabled(img == shown);
}

} // namespace bm
