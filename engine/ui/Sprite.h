#pragma once
// Sprite: a rectangle of a texture shown by an Image. Sprites are shared (std::shared_ptr);
// the texture stays alive as long as a sprite uses it.

#include "engine/ui/RectTransform.h"

#include <memory>
#include <string>

namespace bm {

class Texture2D;

struct Sprite {
    std::string name;
    std::shared_ptr<Texture2D> texture;
    Rect rect;            // pixels of the texture the sprite covers (origin bottom-left)
    glm::vec2 textureSize{1.0f};

    float width() const { return rect.width; }
    float height() const { return rect.height; }
    // Texture coordinates of the sprite's lower-left and upper-right corners.
    glm::vec2 uvMin() const { return rect.min() / textureSize; }
    glm::vec2 uvMax() const { return rect.max() / textureSize; }
};

} // namespace bm
