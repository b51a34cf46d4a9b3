/*
 * Registers the fields of the translateable components and fills a Text from the store entry under
 * xmlName.
 */
#include "game/localisation/TranslateableObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Text.h"
#include "game/localisation/TranslationStore.h"

namespace bm {

BM_REGISTER_COMPONENT(TranslateableObject, Behaviour) { t.Field("xmlName", &TranslateableObject::xmlName); }
BM_REGISTER_COMPONENT(TranslateableBehaviour, TranslateableObject) {}
BM_REGISTER_COMPONENT(TranslateableComponent, TranslateableObject) {
    t.Field("description", &TranslateableComponent::description);
}
BM_REGISTER_COMPONENT(TranslateableUIText, TranslateableComponent) {}

void TranslateableUIText::Translate() {
    Text* label = GetComponent<Text>();
    const TranslationStore* store = TranslationStore::Instance();
    if (!label || !store) return;
    // Find returns nothing for a key that neither the loaded nor the primary language has, so the
    // label keeps its present text.
    if (std::optional<std::string> text = store->Find(xmlName)) label->text = std::move(*text);
    else Log::ErrorOnce("{} could not translate: \"{}\" is not in {}", gameObject()->name, xmlName, store->currentKey());
}

// Reads the label as it is now: once Translate has run, this is the translated text, not the
// authored one.
std::string TranslateableUIText::GetDefaultValue() const {
    const Text* label = GetComponent<Text>();
    return label ? label->text : std::string();
}

} // namespace bm
