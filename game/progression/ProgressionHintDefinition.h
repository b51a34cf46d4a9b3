#pragma once
// ProgressionHintDefinition: one one-shot hint of ProgressionTutorials — a card that shows
// once, the first time the highest fame among `factions` reaches `fame` in one of `acts`
// (any scene when empty). Its identity and fired state are `hintData`, saved with the game.

#include "game/common/Faction.h"
#include "game/state/SingleFireNotification.h"

#include <pugixml.hpp>

#include <memory>
#include <string>
#include <vector>

namespace bm {

struct Sprite;

struct ProgressionHintDefinition {
    std::string title;                            // card header
    float fame = 0.0f;                            // threshold, reached when at least this
    std::vector<Faction> factions;
    std::shared_ptr<Sprite> notificationImage;
    std::vector<std::string> acts;                // scene names; empty: any scene
    std::string text;                             // card text
    SingleFireNotification hintData;

    bool AllowedIn(const std::string& sceneName) const;

    // title and text = the loaded language's texts of key + ".title" / ".text".
    void Translate(const std::string& key);
    // Both texts as language-file entries under `parent`.
    void Write(const std::string& key, pugi::xml_node parent) const;
};

} // namespace bm
