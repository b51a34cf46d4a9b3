/*
 * Keeps two models exclusive by the current language key. UpdateModel works out both states from
 * scratch, so it can run any number of times, from Start and from the store's language event.
 */
#include "game/platform/CharacterQuiller.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "game/localisation/TranslationStore.h"
#include "game/platform/CharacterLanguages.h"

namespace bm {

BM_REGISTER_COMPONENT(CharacterQuiller, Behaviour) {
    t.Field("brushmonger", &CharacterQuiller::brushmonger);
    t.Field("zazevu", &CharacterQuiller::zazevu);
}

void CharacterQuiller::Awake() {
    // Subscribing in Awake means a language change before Start is not missed. Without a store
    // there is nothing to follow, and Start still picks a model.
    if (TranslationStore* store = TranslationStore::Instance()) store->onLanguageChanged.Add([this] { UpdateModel(); }, this);
}

void CharacterQuiller::Start() { UpdateModel(); }

void CharacterQuiller::UpdateModel() {
    // Without a store the key is empty and differs from "zazevu", so brushmonger is the one shown.
    const bool zazevuLanguage = CharacterLanguages::Current() == CharacterLanguages::Zazevu;
    if (GameObject* b = brushmonger.Get()) b->SetActive(!zazevuLanguage);
    if (GameObject* z = zazevu.Get()) z->SetActive(zazevuLanguage);
}

} // namespace bm
