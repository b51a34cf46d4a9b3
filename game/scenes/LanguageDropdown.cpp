/*
 * Fills a dropdown with the translations' names and loads the one picked. Start builds the list
 * and selects the current language; OnLanguagePicked maps an index back to a translation through
 * the option's text.
 */
#include "game/scenes/LanguageDropdown.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/data/Prefs.h"
#include "engine/ui/Dropdown.h"
#include "game/localisation/TranslationStore.h"

#include <algorithm>

namespace bm {

BM_REGISTER_COMPONENT(LanguageDropdown, Behaviour) {}

void LanguageDropdown::Start() {
    auto* dropdown = GetComponent<Dropdown>();
    TranslationStore* store = TranslationStore::Instance();
    if (!dropdown || !store) {
        Log::Error("LanguageDropdown on {}: needs a Dropdown on the same object and the translation store", gameObject()->name);
        return;
    }
    std::vector<std::string> names;
    for (const Translation& t : store->translations) names.push_back(t.name);
    // Sorted for display, so an option's index is not the translation's index in the store.
    std::sort(names.begin(), names.end());
    dropdown->options.clear();
    for (const std::string& name : names) dropdown->options.push_back({name});

    const Translation* shown = nullptr;
    for (const Translation& t : store->translations)
        if (t.key == store->currentKey()) shown = &t;
    // With no translation matching the current key, the primary one is shown.
    if (!shown) shown = store->PrimaryTranslation();
    if (shown) {
        auto it = std::find(names.begin(), names.end(), shown->name);
        // Silent, so that showing the current language does not save and load it again.
        dropdown->SetValueWithoutNotify(static_cast<int>(it - names.begin()));
    }
    dropdown->RefreshShownValue();
    dropdown->onValueChanged.AddListener([this](int index) { OnLanguagePicked(index); }, this);
}

void LanguageDropdown::OnLanguagePicked(int index) {
    Log::Info("{}", index);
    auto* dropdown = GetComponent<Dropdown>();
    TranslationStore* store = TranslationStore::Instance();
    if (!dropdown || !store || index < 0 || index >= static_cast<int>(dropdown->options.size())) return;
    const std::string& name = dropdown->options[static_cast<size_t>(index)].text;
    // Looked up by name because the sorted index does not fit the store's order; of two equal
    // names the first in the store wins.
    auto it = std::find_if(store->translations.begin(), store->translations.end(),
                           [&](const Translation& t) { return t.name == name; });
    if (it == store->translations.end()) return;
    // A copy, so the key does not depend on the store's list while the translation loads.
    const std::string key = it->key;
    Prefs::SetString(TranslationStore::LanguagePrefsKey, key);
    store->LoadTranslation(key);
}

} // namespace bm
