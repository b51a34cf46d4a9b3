/*
 * Registers the review panel's configuration for reflection and links its title and image text to
 * translation data. Write exports both as XML fields, and Translate reads them back from the store
 * under the same ids, prefix plus suffix, so the suffixes in the two methods must stay equal.
 * `content` takes part in neither.
 */
#include "game/ui/WinUIConfiguration.h"

#include "engine/core/Reflection.h"
#include "engine/render/RenderFieldCodecs.h"
#include "game/localisation/TranslationStore.h"

namespace bm {

BM_REGISTER_RECORD(WinUIConfiguration) {
    t.Field("title", &WinUIConfiguration::title, TranslateableAttribute{});
    t.Field("content", &WinUIConfiguration::content);
    t.Field("imageText", &WinUIConfiguration::imageText, TranslateableAttribute{});
    t.Field("painting", &WinUIConfiguration::painting);
    t.Field("isPortrait", &WinUIConfiguration::isPortrait);
    t.Field("background", &WinUIConfiguration::background);
    t.Field("imageIndex", &WinUIConfiguration::imageIndex);
}

namespace {
// Works on its own copy, so the configuration keeps its angle brackets and only the exported text
// has square ones.
std::string WinUIBracketed(std::string text) {
    for (char& c : text) {
        if (c == '<') c = '[';
        else if (c == '>') c = ']';
    }
    return text;
}
} // namespace

void WinUIConfiguration::Translate(const std::string& prefix) {
    const TranslationStore* store = TranslationStore::Instance();
    // Without a store the texts keep the values they have.
    if (!store) return;
    // With prefix "win" the key is "win.title".
    title = (*store)[prefix + ".title"];
    imageText = (*store)[prefix + ".imageText"];
}

void WinUIConfiguration::Write(const std::string& prefix, pugi::xml_node parent) const {
    parent.append_child(pugi::node_pcdata).set_value("\n\t");
    parent.append_child(pugi::node_comment).set_value("Transition text for WinUIConfiguration");
    const std::pair<const char*, const std::string*> texts[] = {{".title", &title}, {".imageText", &imageText}};
    for (const auto& [suffix, text] : texts) {
        parent.append_child(pugi::node_pcdata).set_value("\n\t");
        pugi::xml_node field = parent.append_child("field");
        field.append_attribute("id").set_value((prefix + suffix).c_str());
        field.text().set(WinUIBracketed(*text).c_str());
    }
}

} // namespace bm
