#pragma once
// IntroductionInfo: the header, text and picture of one card of the game's introduction.

#include <pugixml.hpp>

#include <memory>
#include <string>

namespace bm {

struct Sprite;

struct IntroductionInfo {
    std::string title;
    std::string text;
    std::shared_ptr<Sprite> image;

    // title and text = the loaded language's texts of key + ".title" / ".text".
    void Translate(const std::string& key);
    // Both texts as language-file entries under `parent`.
    void Write(const std::string& key, pugi::xml_node parent) const;
};

} // namespace bm
