/*
 * Fills a title card from the translation store and writes it out as language-file entries. Both
 * directions build the same keys, so prefix "x" gives "x.title" and "x.subTitle". The scene name
 * is never looked up; it only labels the exported entries.
 */
#include "game/scenes/TransitionText.h"

#include "engine/core/Reflection.h"
#include "game/localisation/TranslationStore.h"

namespace bm {

BM_REGISTER_RECORD(TransitionText) {
    t.Field("actName", &TransitionText::actName);
    t.Field("title", &TransitionText::title, TranslateableAttribute{});
    t.Field("subTitle", &TransitionText::subTitle, TranslateableAttribute{});
}

void TransitionText::Translate(const std::string& prefix) {
    const TranslationStore* store = TranslationStore::Instance();
    // Without a store the card keeps the texts it already has.
    if (!store) return;
    title = (*store)[prefix + ".title"];
    subTitle = (*store)[prefix + ".subTitle"];
}

void TransitionText::Write(const std::string& prefix, pugi::xml_node parent) const {
    // Works on a copy, so the card's own strings keep their tags: "<b>One</b>" is written as
    // "[b]One[/b]".
    auto bracketed = [](std::string text) {
        for (char& c : text) {
            if (c == '<') c = '[';
            else if (c == '>') c = ']';
        }
        return text;
    };
    parent.append_child(pugi::node_pcdata).set_value("\n\t");
    parent.append_child(pugi::node_comment).set_value(("Transition text for " + actName).c_str());
    const std::pair<const char*, const std::string*> lines[] = {{".title", &title}, {".subTitle", &subTitle}};
    for (const auto& [suffix, text] : lines) {
        parent.append_child(pugi::node_pcdata).set_value("\n\t");
        pugi::xml_node field = parent.append_child("field");
        field.append_attribute("id").set_value((prefix + suffix).c_str());
        field.text().set(bracketed(*text).c_str());
    }
}

} // namespace bm
