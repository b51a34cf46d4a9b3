/*
 * Converts between language files and records: Parse reads a whole document or returns an error,
 * and AppendLanguageEntry writes one entry in the same format.
 */
#include "game/localisation/XmlTranslation.h"

#include <fmt/format.h>
#include <pugixml.hpp>

#include <cstring>

namespace bm {

Result<XmlTranslation> XmlTranslation::Parse(std::string_view text, const std::string& fileName) {
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
    if (!parsed)
        return Status::Error(fmt::format("{}: not an XML document ({} at offset {})", fileName, parsed.description(),
                                         parsed.offset));
    pugi::xml_node root = doc.document_element();
    if (std::strcmp(root.name(), "translations") != 0)
        return Status::Error(fmt::format("{}: the root element is \"{}\", expected \"translations\"", fileName, root.name()));

    XmlTranslation result;
    // Zero-based and counts only "field" elements, to locate a faulty one in the error message.
    int index = 0;
    for (pugi::xml_node field : root.children("field")) {
        pugi::xml_attribute id = field.attribute("id");
        if (!id || id.value()[0] == '\0')
            return Status::Error(fmt::format("{}: field {} (offset {}) has no id", fileName, index,
                                             static_cast<long long>(field.offset_debug())));
        result.fields.push_back({id.value(), field.text().get()});
        ++index;
    }
    return result;
}

// Reverses the replacement made by the store's lookups: "<b>Hi</b>" is written as "[b]Hi[/b]".
// Square brackets already in the text stay as they are, so a lookup turns them into angle brackets
// too.
void AppendLanguageEntry(pugi::xml_node parent, const std::string& key, const std::string& text) {
    std::string bracketed = text;
    for (char& c : bracketed) {
        if (c == '<') c = '[';
        else if (c == '>') c = ']';
    }
    // This text node puts the entry on its own indented line; it has to be appended before the
    // element.
    parent.append_child(pugi::node_pcdata).set_value("\n\t");
    pugi::xml_node field = parent.append_child("field");
    field.append_attribute("id").set_value(key.c_str());
    field.text().set(bracketed.c_str());
}

} // namespace bm
