#pragma once
// XmlTranslation: a language file read into records.
//
//   <translations>
//     <field id="Act1.1.Manager.AgentSpawner.taxAlertTitle">Economy</field>
//     ...
//   </translations>
//
// Parse rejects the whole file when it is not XML, its root is not "translations", or a
// "field" lacks a non-empty "id"; the message names the file. Repeated ids are kept as they
// are (the store decides which one wins).

#include "engine/core/Status.h"
#include "game/localisation/XmlTranslationItem.h"

#include <pugixml.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace bm {

struct XmlTranslation {
    std::vector<XmlTranslationItem> fields; // in file order

    static Result<XmlTranslation> Parse(std::string_view text, const std::string& fileName);
};

// Appends whitespace and <field id="key">text</field> to `parent` (the "translations"
// element), with "<" and ">" of the text written as "[" and "]".
void AppendLanguageEntry(pugi::xml_node parent, const std::string& key, const std::string& text);

} // namespace bm
