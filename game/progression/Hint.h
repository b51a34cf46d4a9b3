#pragma once
// Hint: one fame hint of a scene's ProgressionHinter: a card shown when the fame it watches
// reaches requiredFame.

#include <memory>
#include <string>

namespace bm {

struct Sprite;

struct Hint {
    float requiredFame = 0.0f;
    std::string hintHeader;
    std::string hintText;
    float hintDuration = 0.0f; // the card lives hintDuration x 2.1 seconds
    std::shared_ptr<Sprite> hintImage;
};

} // namespace bm
