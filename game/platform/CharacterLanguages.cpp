/*
 * Asks the translation store for its key on every call and keeps no copy, so callers see a
 * language change at once.
 */
#include "game/platform/CharacterLanguages.h"

#include "game/localisation/TranslationStore.h"

namespace bm {

std::string CharacterLanguages::Current() {
    const TranslationStore* store = TranslationStore::Instance();
    return store ? store->currentKey() : std::string();
}

} // namespace bm
