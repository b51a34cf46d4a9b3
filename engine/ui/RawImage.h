#pragma once
// RawImage: a UI graphic that shows any texture (a Texture2D or a render target) over its rect,
// through uvRect (normalised texture coordinates, default the whole texture). In scene data
// "texture" is the path of a built-in image resource (like a sprite) or null; an image that
// is missing or cannot be read (too large, damaged) fails the load, naming the field and file.

#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <memory>
#include <string>

namespace bm {

class Texture;
struct Sprite;

class RawImage : public Graphic {
public:
    std::shared_ptr<Texture> texture;
    Rect uvRect{0, 0, 1, 1};
    // The built-in image the texture comes from in scene data (null for textures set by code).
    std::shared_ptr<Sprite> textureSource;

    void PopulateMesh(UIMesh& mesh) override;
    void Awake() override;
};

} // namespace bm
