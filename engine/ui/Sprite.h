#pragma once
// Sprite: a rectangle of a texture shown by an Image. Sprites are shared (std::shared_ptr);
// the texture stays alive as long as a sprite uses it.
//
// Sprite::Load("UI/TooltipImage") reads a PNG or JPEG built-in resource (cached). In scene data a
// sprite field is that resource path (or null); a missing or broken image fails the load with
// the field and the image file named.

#include "engine/core/FieldCodec.h"
#include "engine/core/Status.h"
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

    // The whole image of a built-in resource, or why it cannot be had (naming the file).
    static Result<std::shared_ptr<Sprite>> Open(const std::string& resourcePath);
    // Open, with a failure logged as an error and given as null.
    static std::shared_ptr<Sprite> Load(const std::string& resourcePath);
    // A sprite over a whole texture.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, std::string name = {});
};

namespace detail {
template <> struct HasOwnCodec<std::shared_ptr<Sprite>> : std::true_type {};
} // namespace detail

template <> struct FieldCodec<std::shared_ptr<Sprite>> {
    static void Read(const nlohmann::json& j, std::shared_ptr<Sprite>& v, ReadContext& ctx);
    static nlohmann::json Write(const std::shared_ptr<Sprite>& v, WriteContext& ctx);
};

} // namespace bm
