#pragma once
// TransitionText: the title card of one scene, shown by the scene transitioner while the scene
// loads behind the closed curtains.

#include <pugixml.hpp>

#include <string>

namespace bm {

struct TransitionText {
    std::string actName;  // the scene name the card belongs to
    std::string title;    // first line
    std::string subTitle; // second line, faded in after the first

    // title and subTitle = the translation store's texts for prefix + ".title" / ".subTitle".
    void Translate(const std::string& prefix);
    // Writes the card as language-file entries under `parent` (the "translations" element):
    // whitespace, the comment "Transition text for <actName>", then for each line whitespace
    // and <field id="prefix.title">title</field>, with "<" and ">" written as "[" and "]".
    void Write(const std::string& prefix, pugi::xml_node parent) const;
};

} // namespace bm
