/*
 * Describes a dialogue record to the reflection system and moves its text in and out of language
 * files. Translate and Write build the same key from the prefix, so an entry written for a prefix
 * is found again under it.
 */
#include "game/agents/ProgressionAgentDialogue.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "game/localisation/TranslationStore.h"

namespace bm {

BM_REGISTER_RECORD(ProgressionAgentDialogue) {
    t.Field("delay", &ProgressionAgentDialogue::delay);
    t.Field("noDialogue", &ProgressionAgentDialogue::noDialogue);
    t.Field("duration", &ProgressionAgentDialogue::duration);
    t.Field("line", &ProgressionAgentDialogue::line, TranslateableAttribute{});
    t.Field("iSeeSound", &ProgressionAgentDialogue::iSeeSound);
}

void ProgressionAgentDialogue::Translate(const std::string& prefix) {
    Log::Warning("TRANSLTATED title subtitle");
    // Without a store the present line is kept.
    if (const TranslationStore* store = TranslationStore::Instance()) line = (*store)[prefix + ".line"];
}

void ProgressionAgentDialogue::Write(const std::string& prefix, pugi::xml_node parent) const {
    // Only this copy gets square brackets: "<size=20>Hm" is stored as "[size=20]Hm", while the XML
    // comment keeps the original line.
    std::string text = line;
    for (char& c : text) {
        if (c == '<') c = '[';
        else if (c == '>') c = ']';
    }
    parent.append_child(pugi::node_pcdata).set_value("\n\t");
    parent.append_child(pugi::node_comment).set_value(("agent line '" + line + "'").c_str());
    parent.append_child(pugi::node_pcdata).set_value("\n\t");
    pugi::xml_node field = parent.append_child("field");
    field.append_attribute("id").set_value((prefix + ".line").c_str());
    field.text().set(text.c_str());
}

} // namespace bm
