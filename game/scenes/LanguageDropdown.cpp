#include "game/scenes/LanguageDropdown.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/data/Prefs.h"
#include "engine/ui/Dropdown.h"
#include "game/localisation/TranslationStore.h"

#include <algorithm>

namespace bm {

BM_REGISTER_COMPONENT(LanguageDropdown, Behaviour) { t.Field("languages", &LanguageDropdown::languages); }

void LanguageDropdown::Start() {
    auto* dropdown = GetComponent<Dropdown>();
    if (!dropdown) {
        Log::Error("LanguageDropdown on {}: no Dropdown on the same object", gameObject()->name);
        return;
    }
    TranslationStore* store = TranslationStore::Instance();
    const std::string current = store ? store->currentKey() : Prefs::GetString(TranslationStore::LanguagePrefsKey);
    auto it = std::find(languages.begin(), languages.end(), current);
    if (it != languages.end()) dropdown->SetValueWithoutNotify(static_cast<int>(it - languages.begin()));
    dropdown->onValueChanged.AddListener(
        [this](int index) {
            if (index < 0 || index >= static_cast<int>(languages.size())) return;
            const std::string& key = languages[static_cast<size_t>(index)];
            TranslationStore* s = TranslationStore::Instance();
            if (s && !s->LoadTranslation(key)) return;
            Prefs::SetString(TranslationStore::LanguagePrefsKey, key);
        },
        this);
}

} // namespace bm
