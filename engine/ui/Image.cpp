/*
 * Builds the mesh for a sprite or a plain colour and reports the sprite's size to layout.
 * PopulateMesh works in two steps: it first settles the target rect, shrinking it when the aspect
 * is kept, then emits geometry in a unit square that one helper maps to both rect and sprite
 * coordinates. Cutting the unit square therefore cuts position and texture together, so a partial
 * fill reveals the sprite instead of squeezing it. Sizes and drawing both go through activeSprite,
 * so an override affects layout too.
 */
#include "engine/ui/Image.h"

#include "engine/core/Reflection.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace bm {

BM_REGISTER_ENUM(ImageType, {{"Simple", ImageType::Simple}, {"Filled", ImageType::Filled}});
BM_REGISTER_ENUM(FillMethod, {{"Horizontal", FillMethod::Horizontal}, {"Vertical", FillMethod::Vertical}, {"Radial360", FillMethod::Radial360}});

// Friend of Image that hands the private member to the field table below. A value written through
// this pointer does not pass SetFillAmount's clamp, which is why PopulateMesh tests for >= 1 and
// <= 0 rather than for equality.
struct ImageFields {
    static constexpr float Image::*fillAmount = &Image::fillAmount_;
};

BM_REGISTER_COMPONENT(Image, Graphic) {
    t.Field("sprite", &Image::sprite);
    t.Field("imageType", &Image::type); // "type" names the component in scene data
    t.Field("fillMethod", &Image::fillMethod);
    t.Field("fillAmount", ImageFields::fillAmount);
    t.Field("fillOrigin", &Image::fillOrigin);
    t.Field("fillClockwise", &Image::fillClockwise);
    t.Field("preserveAspect", &Image::preserveAspect);
}

void Image::SetFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

LayoutSizes Image::GetLayoutSizes(int axis) const {
    const auto& s = activeSprite();
    // Flexible stays at -1, "no opinion", so an image never asks for spare space by itself.
    if (!s) return {0.0f, 0.0f, -1.0f};
    return {0.0f, axis == 0 ? s->width() : s->height(), -1.0f};
}

void Image::SetNativeSize() {
    if (const auto& s = activeSprite(); s && rectTransform()) rectTransform()->SetSize({s->width(), s->height()});
}

namespace {

struct Corner {
    glm::vec2 pos, uv;
};

// The point on the rectangle's border in direction `angle` (radians, 0 = up, clockwise) from the centre.
glm::vec2 BorderPoint(float angle) {
    glm::vec2 d(std::sin(angle), std::cos(angle));
    // Dividing by the larger component pushes the direction out to the square's edge. At 45
    // degrees d is (0.707, 0.707), m is 0.707 and the result is the corner (1, 1). Sine and cosine
    // are never both 0, so m cannot be 0.
    float m = std::max(std::abs(d.x), std::abs(d.y));
    return glm::vec2(0.5f) + d / m * 0.5f;
}

} // namespace

void Image::PopulateMesh(UIMesh& mesh) {
    mesh.Clear();
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    const auto& s = activeSprite();
    glm::vec2 uv0 = s ? s->uvMin() : glm::vec2(0.0f), uv1 = s ? s->uvMax() : glm::vec2(1.0f);
    if (s && preserveAspect && s->width() > 0 && s->height() > 0 && r.width > 0 && r.height > 0) {
        float spriteAspect = s->width() / s->height(), rectAspect = r.width / r.height;
        // A relatively wider sprite keeps the width and loses height, otherwise the reverse; the
        // pivot shares out the slack. A 200x100 sprite in a 100x100 rect gets h = 50, and a pivot
        // of 0.5 moves it up by 25.
        if (spriteAspect > rectAspect) {
            float h = r.width / spriteAspect;
            r.y += (r.height - h) * rt->pivot.y;
            r.height = h;
        } else {
            float w = r.height * spriteAspect;
            r.x += (r.width - w) * rt->pivot.x;
            r.width = w;
        }
    }
    Color c = EffectiveColor();
    // Unit square (0..1) to rect and sprite coordinates.
    auto vert = [&](glm::vec2 u) {
        return UIVertex{{r.x + u.x * r.width, r.y + u.y * r.height}, uv0 + (uv1 - uv0) * u, c};
    };
    auto quad = [&](glm::vec2 lo, glm::vec2 hi) { mesh.AddQuad(vert(lo), vert({lo.x, hi.y}), vert(hi), vert({hi.x, lo.y})); };

    if (type == ImageType::Simple || fillAmount_ >= 1.0f) {
        quad({0, 0}, {1, 1});
        return;
    }
    if (fillAmount_ <= 0.0f) return;
    switch (fillMethod) {
    case FillMethod::Horizontal:
        if (fillOrigin == 1) quad({1.0f - fillAmount_, 0}, {1, 1});
        else quad({0, 0}, {fillAmount_, 1});
        return;
    case FillMethod::Vertical:
        if (fillOrigin == 1) quad({0, 1.0f - fillAmount_}, {1, 1});
        else quad({0, 0}, {1, fillAmount_});
        return;
    case FillMethod::Radial360: {
        // A fan from the centre: start direction by origin (bottom, right, top, left).
        static const float starts[4] = {3.14159265f, 1.57079633f, 0.0f, 4.71238898f};
        float start = starts[std::clamp(fillOrigin, 0, 3)];
        // The sign carries the direction: a counter-clockwise fill ends at a smaller angle than it
        // starts.
        float sweep = fillAmount_ * 6.28318531f * (fillClockwise ? 1.0f : -1.0f);
        // Split at every corner direction so each triangle lies on one edge.
        static const float cornerAngles[4] = {0.78539816f, 2.35619449f, 3.92699082f, 5.49778714f};
        std::array<float, 2 + 3 * 4> cuts; // start, end and the corners of three turns at most
        size_t count = 0;
        cuts[count++] = start;
        float lo = std::min(start, start + sweep), hi = std::max(start, start + sweep);
        for (int turn = -1; turn <= 1; ++turn)
            for (float a : cornerAngles) {
                float x = a + 6.28318531f * static_cast<float>(turn);
                // Strict comparisons keep a corner that coincides with either end from being added
                // twice. Half a clockwise turn from the bottom spans 3.14 to 6.28 and picks up
                // 3.93 and 5.50, giving four cuts and three triangles.
                if (x > lo && x < hi) cuts[count++] = x;
            }
        cuts[count++] = start + sweep;
        // Ascending order gives the triangles the same winding for both fill directions.
        std::sort(cuts.begin(), cuts.begin() + static_cast<std::ptrdiff_t>(count));
        UIVertex centre = vert({0.5f, 0.5f});
        for (size_t i = 0; i + 1 < count; ++i) {
            UIVertex a = vert(BorderPoint(cuts[i])), b = vert(BorderPoint(cuts[i + 1]));
            mesh.AddTriangle(centre, a, b);
        }
        return;
    }
    }
}

} // namespace bm
