/*
 * Answers whether a hint may show in a scene, and carries its two texts to and from the language
 * files. Translate and Write build the same two keys, so they must change together. The fame
 * threshold and the fired state are only held and registered here, not evaluated.
 */
#include "game/progression/ProgressionHintDefinition.h"

#include "engine/core/Reflection.h"
#include "game/localisation/TranslationStore.h"
#include "game/localisation/XmlTranslation.h"
#include "engine/ui/Sprite.h"

#include <algorithm>

namespace bm {

bool ProgressionHintDefinition::AllowedIn(const std::string& sceneName) const {
    // The match is exact and case-sensitive: with acts = {"Act2.1"}, "Act2.1" passes and "Act2.2"
    // doesn't.
    return acts.empty() || std::find(acts.begin(), acts.end(), sceneName) != acts.end();
}

void ProgressionHintDefinition::Translate(const std::string& key) {
    // Without a store both texts keep their authored values.
    if (const TranslationStore* store = TranslationStore::Instance()) {
        title = (*store)[key + ".title"];
        text = (*store)[key + ".text"];
    }
}

void ProgressionHintDefinition::Write(const std::string& key, pugi::xml_node parent) const {
    AppendLanguageEntry(parent, key + ".title", title);
    AppendLanguageEntry(parent, key + ".text", text);
}

BM_REGISTER_RECORD(ProgressionHintDefinition) {
    t.Field("title", &ProgressionHintDefinition::title, TranslateableAttribute{});
    t.Field("fame", &ProgressionHintDefinition::fame);
    t.Field("factions", &ProgressionHintDefinition::factions);
    t.Field("notificationImage", &ProgressionHintDefinition::notificationImage);
    t.Field("acts", &ProgressionHintDefinition::acts);
    t.Field("text", &ProgressionHintDefinition::text, TranslateableAttribute{});
    t.Field("hintData", &ProgressionHintDefinition::hintData);
}

} // namespace bm
