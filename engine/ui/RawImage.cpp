/*
 * Draws a texture over the whole rect as one quad, with uvRect choosing the part shown; unlike
 * Image it does not adjust for aspect.
 */
#include "engine/ui/RawImage.h"

#include "engine/core/Reflection.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"

namespace bm {

BM_REGISTER_COMPONENT(RawImage, Graphic) { t.Field("texture", &RawImage::textureSource); }

void RawImage::Awake() {
    // A texture assigned by code before Awake takes precedence over the one from scene data.
    if (!texture && textureSource) texture = textureSource->texture;
}

void RawImage::PopulateMesh(UIMesh& mesh) {
    mesh.Clear();
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    Color c = EffectiveColor();
    glm::vec2 a = uvRect.min(), b = uvRect.max();
    mesh.AddQuad({{r.x, r.y}, a, c}, {{r.x, r.y + r.height}, {a.x, b.y}, c}, {{r.x + r.width, r.y + r.height}, b, c}, {{r.x + r.width, r.y}, {b.x, a.y}, c});
}

} // namespace bm
