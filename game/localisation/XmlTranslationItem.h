#pragma once
// XmlTranslationItem: one "field" element of a language file: <field id="key">text</field>.

#include <string>

namespace bm {

struct XmlTranslationItem {
    std::string id;    // the text key (attribute "id")
    std::string value; // the text (element content), "[" and "]" standing for "<" and ">"
};

} // namespace bm
