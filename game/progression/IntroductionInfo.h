#pragma once
// IntroductionInfo: the header, text and picture of one card of the game's introduction.

#include <memory>
#include <string>

namespace bm {

struct Sprite;

struct IntroductionInfo {
    std::string title;
    std::string text;
    std::shared_ptr<Sprite> image;
};

} // namespace bm
