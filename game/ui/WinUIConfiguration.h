#pragma once
// WinUIConfiguration: the look of one review on the win panel: its texts, the painting and
// which of the panel's images to show (0 is the painting image).

#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"

#include <pugixml.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace bm {

struct WinUIConfiguration {
    std::string title;
    std::string content;   // the verdict, rich text
    std::string imageText; // caption under the image
    std::shared_ptr<Texture> painting;
    bool isPortrait = true;
    std::shared_ptr<Sprite> background; // not applied by WinUI
    int32_t imageIndex = 0;

    // title and imageText = the translations of prefix + ".title" / ".imageText".
    void Translate(const std::string& prefix);
    // The texts as language-file entries under `parent`: whitespace, the comment
    // "Transition text for WinUIConfiguration", then for each text whitespace and
    // <field id="prefix.title">…</field> ("<>" written as "[]").
    void Write(const std::string& prefix, pugi::xml_node parent) const;
};

} // namespace bm
