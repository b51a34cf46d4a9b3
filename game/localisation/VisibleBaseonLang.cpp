/*
 * Switches its own object on or off by comparing the store's current language with languageLimit,
 * on enabling and on language changes.
 */
#include "game/localisation/VisibleBaseonLang.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "game/localisation/TranslationStore.h"

namespace bm {

BM_REGISTER_ENUM(ELanguage, {{"Chinese", ELanguage::Chinese}, {"NotChinese", ELanguage::NotChinese}});

BM_REGISTER_COMPONENT(VisibleBaseonLang, Behaviour) { t.Field("languageLimit", &VisibleBaseonLang::languageLimit); }

bool VisibleBaseonLang::ShownIn(ELanguage limit, std::string_view languageKey) {
    // True when both tests agree: "en-gb" with NotChinese gives false == false, so the object
    // shows.
    return (languageKey == ChineseKey) == (limit == ELanguage::Chinese);
}

// The listener stays until OnDestroy, not just while enabled: Apply may deactivate this object,
// and only the listener can bring it back.
void VisibleBaseonLang::Awake() {
    if (TranslationStore* store = TranslationStore::Instance())
        listener_ = store->onLanguageChanged.Add([this] { Apply(); }, this);
}

void VisibleBaseonLang::OnEnable() { Apply(); }

void VisibleBaseonLang::OnDestroy() {
    if (TranslationStore* store = TranslationStore::Instance()) store->onLanguageChanged.Remove(listener_);
}

void VisibleBaseonLang::Apply() {
    const TranslationStore* store = TranslationStore::Instance();
    if (!store) return;
    gameObject()->SetActive(ShownIn(languageLimit, store->currentKey()));
}

} // namespace bm
