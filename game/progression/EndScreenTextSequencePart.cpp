/*
 * Fetches and exports one epilogue text under the same key, prefix + ".text", so an exported entry
 * can be found again by Translate.
 */
#include "game/progression/EndScreenTextSequencePart.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "game/localisation/TranslationStore.h"

namespace bm {

BM_REGISTER_RECORD(EndScreenTextSequencePart) {
    t.Field("text", &EndScreenTextSequencePart::text, TranslateableAttribute{});
    t.Field("duration", &EndScreenTextSequencePart::duration);
}

void EndScreenTextSequencePart::Translate(const std::string& prefix) {
    Log::Warning("TRANSLTATED title subtitle");
    // Without a translation store the authored text stays as it is.
    if (const TranslationStore* store = TranslationStore::Instance()) text = (*store)[prefix + ".text"];
}

void EndScreenTextSequencePart::Write(const std::string& prefix, pugi::xml_node parent) const {
    // Works on a copy, so exporting leaves the text itself unchanged: "<b>End</b>" is written as
    // "[b]End[/b]".
    std::string bracketed = text;
    for (char& c : bracketed) {
        if (c == '<') c = '[';
        else if (c == '>') c = ']';
    }
    // Whitespace nodes are appended by hand around the comment; appending order is document order
    // here, so these calls must keep theirs.
    parent.append_child(pugi::node_pcdata).set_value("\n\t");
    parent.append_child(pugi::node_comment).set_value("End screen text");
    parent.append_child(pugi::node_pcdata).set_value("\n\t");
    pugi::xml_node field = parent.append_child("field");
    field.append_attribute("id").set_value((prefix + ".text").c_str());
    field.text().set(bracketed.c_str());
}

} // namespace bm
