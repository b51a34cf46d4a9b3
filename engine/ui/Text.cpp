/*
 * Turns a text component's fields into glyph quads and preferred sizes, doing the work again only
 * when an input has changed. Each query gathers the fields into TextSettings and compares them
 * with a stored LayoutKey; on a mismatch TextGenerator runs and its result is kept beside the key.
 * Layout, width and height have keys of their own, so measuring does not throw away the layout
 * that PopulateMesh draws from.
 */
#include "engine/ui/Text.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace bm {

BM_REGISTER_ENUM(FontStyle, {{"Normal", FontStyle::Normal}, {"Bold", FontStyle::Bold}, {"Italic", FontStyle::Italic}, {"BoldItalic", FontStyle::BoldItalic}});
BM_REGISTER_ENUM(HorizontalWrapMode, {{"Wrap", HorizontalWrapMode::Wrap}, {"Overflow", HorizontalWrapMode::Overflow}});
BM_REGISTER_ENUM(VerticalWrapMode, {{"Truncate", VerticalWrapMode::Truncate}, {"Overflow", VerticalWrapMode::Overflow}});

BM_REGISTER_COMPONENT(Text, Graphic) {
    t.Field("text", &Text::text);
    t.Field("font", &Text::font);
    t.Field("fontSize", &Text::fontSize);
    t.Field("fontStyle", &Text::fontStyle);
    t.Field("lineSpacing", &Text::lineSpacing);
    t.Field("richText", &Text::richText);
    t.Field("alignment", &Text::alignment);
    t.Field("horizontalOverflow", &Text::horizontalOverflow);
    t.Field("verticalOverflow", &Text::verticalOverflow);
}

// Opaque dark grey, about 50 of 255 per channel. It is assigned in the body because the field is
// inherited and cannot stand in this constructor's initialiser list.
Text::Text() { color = Color(0.196f, 0.196f, 0.196f, 1.0f); }

// The cache is keyed by the requested name even when the default family was loaded instead, so a
// missing font is not looked up again until the field changes. Only a null result is retried on
// the next call.
std::shared_ptr<Font> Text::GetFont() {
    if (!fontCache_ || fontCacheName_ != font) {
        fontCacheName_ = font;
        fontCache_ = Font::Load(font);
        if (!fontCache_ && font != Font::DefaultFamily) {
            Log::WarningOnce("Text on {}: no font \"{}\"; using {}", gameObject()->GetPath(), font, Font::DefaultFamily);
            fontCache_ = Font::Load(Font::DefaultFamily);
        }
    }
    return fontCache_;
}

TextSettings Text::GetSettings(glm::vec2 extents) {
    TextSettings s;
    s.font = GetFont();
    s.fontSize = fontSize;
    s.fontStyle = fontStyle;
    Canvas* c = canvas();
    // Other render modes, and a text without a canvas, keep the TextSettings default of 1.
    if (c && c->rootCanvas()->renderMode == RenderMode::ScreenSpaceOverlay) s.scaleFactor = c->rootCanvas()->scaleFactor;
    s.lineSpacing = lineSpacing;
    s.richText = richText;
    s.alignment = alignment;
    s.wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
    s.truncate = verticalOverflow == VerticalWrapMode::Truncate;
    s.extents = extents;
    s.color = EffectiveColor();
    return s;
}

// Everything a layout depends on must be compared here and copied below, or a change to it would
// leave stale quads. The atlas generation belongs to the key because cached texture coordinates
// are worthless once the atlas has been cleared.
bool Text::LayoutKey::Update(std::string_view t, const TextSettings& s) {
    uint64_t generation = Font::Atlas().generation();
    Color32 color32 = Color32::From(s.color);
    bool same = valid && text == t && font == s.font.get() && fontSize == s.fontSize && fontStyle == s.fontStyle &&
                scaleFactor == s.scaleFactor && lineSpacing == s.lineSpacing && richText == s.richText && wrap == s.wrap &&
                truncate == s.truncate && alignment == s.alignment && extents == s.extents && color == color32 && alpha == s.color.a &&
                atlasGeneration == generation;
    if (same) return true;
    valid = true;
    text.assign(t);
    font = s.font.get();
    fontSize = s.fontSize;
    fontStyle = s.fontStyle;
    scaleFactor = s.scaleFactor;
    lineSpacing = s.lineSpacing;
    richText = s.richText;
    wrap = s.wrap;
    truncate = s.truncate;
    alignment = s.alignment;
    extents = s.extents;
    color = color32;
    alpha = s.color.a;
    atlasGeneration = generation;
    return false;
}

const TextGenerator& Text::generator() {
    RectTransform* rt = rectTransform();
    TextSettings s = GetSettings(rt ? rt->size() : glm::vec2(0.0f));
    if (!layoutKey_.Update(text, s)) {
        generator_.Populate(text, s);
        // Raised after both key and layout are stored, so listeners can read the new lines and
        // glyphs.
        onRebuilt.Invoke();
    }
    return generator_;
}

float Text::preferredWidth() {
    // Zero extents keep the rect out of the key: resizing does not cause the width to be measured
    // again.
    TextSettings s = GetSettings({0, 0});
    if (!widthKey_.Update(text, s)) width_ = TextGenerator::PreferredWidth(text, s);
    return width_;
}

float Text::GetPreferredHeight(float width) {
    TextSettings s = GetSettings({width, 0});
    if (!heightKey_.Update(text, s)) height_ = TextGenerator::PreferredHeight(text, s, width);
    return height_;
}

// Depends on the width the rect has now, so a layout pass has to set the width before it asks for
// the height.
float Text::preferredHeight() {
    RectTransform* rt = rectTransform();
    return GetPreferredHeight(rt ? rt->size().x : 0.0f);
}

size_t Text::firstInvisibleIndex() { return generator().firstInvisibleIndex(); }

LayoutSizes Text::GetLayoutSizes(int axis) const {
    // Measuring refreshes the cached keys and sizes, hence the cast away from const.
    auto* self = const_cast<Text*>(this);
    if (axis == 0) return {0.0f, self->preferredWidth(), -1.0f};
    return {0.0f, self->preferredHeight(), -1.0f};
}

void Text::PopulateMesh(UIMesh& mesh) {
    mesh.Clear();
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    const std::vector<GlyphQuad>& glyphs = generator().glyphs();
    // Starting at 0 means that a text without glyphs still ends one run, for page 0.
    int lastPage = 0;
    for (const GlyphQuad& q : glyphs) lastPage = std::max(lastPage, q.page);
    // Quads grouped by atlas page, one run per page.
    for (int page = 0; page <= lastPage; ++page) {
        for (const GlyphQuad& q : glyphs) {
            if (q.page != page) continue;
            float x0 = r.x + q.rect.x, y0 = r.y + q.rect.y, x1 = x0 + q.rect.width, y1 = y0 + q.rect.height;
            // Corners go lower-left, upper-left, upper-right, lower-right. Since v grows downwards
            // in the atlas, the lower corners take v from uvBottomRight and the upper ones from
            // uvTopLeft.
            mesh.AddQuad({{x0, y0}, {q.uvTopLeft.x, q.uvBottomRight.y}, q.color}, {{x0, y1}, q.uvTopLeft, q.color},
                         {{x1, y1}, {q.uvBottomRight.x, q.uvTopLeft.y}, q.color}, {{x1, y0}, q.uvBottomRight, q.color});
        }
        mesh.EndAtlasRun(page);
    }
}

} // namespace bm
