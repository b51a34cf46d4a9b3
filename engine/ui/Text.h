#pragma once
// Text: a UI graphic that shows a (rich) text in its rect with a font from assets/fonts.
// The layout is cached and redone when anything it depends on changes; onRebuilt is raised
// each time it is redone (from the next query or draw after a change).
//
//   text->text = "<b>Sold</b> for <color=#00ff00>250</color>";
//   float h = text->GetPreferredHeight(300.0f);     // height wrapped to 300 units

#include "engine/core/Event.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElementSource.h"
#include "engine/ui/TextGenerator.h"

#include <memory>
#include <string>

namespace bm {

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

class Text : public Graphic, public LayoutElementSource {
public:
    Text();

    std::string text;
    std::string font = "DejaVuSans"; // family name under assets/fonts; Font::DefaultFamily if it cannot be loaded
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    float lineSpacing = 1.0f;
    bool richText = true;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;

    Event<> onRebuilt;

    // The layout for the current rect (rebuilt if stale).
    const TextGenerator& generator();
    // Settings for a rect of the given size.
    TextSettings GetSettings(glm::vec2 extents);
    std::shared_ptr<Font> GetFont();

    float preferredWidth();
    // Height of the text wrapped to the current width, or to `width`.
    float preferredHeight();
    float GetPreferredHeight(float width);
    // Byte offset of the first character not shown in the rect (text.size() if all are shown).
    size_t firstInvisibleIndex();

    void PopulateMesh(UIMesh& mesh) override;
    LayoutSizes GetLayoutSizes(int axis) const override;

private:
    // What a layout or a measurement was made from; compared field by field, so an unchanged
    // text costs no allocation.
    struct LayoutKey {
        bool valid = false;
        std::string text;
        const Font* font = nullptr;
        int fontSize = 0;
        FontStyle fontStyle = FontStyle::Normal;
        float scaleFactor = 0.0f, lineSpacing = 0.0f;
        bool richText = false, wrap = false, truncate = false;
        TextAnchor alignment = TextAnchor::UpperLeft;
        glm::vec2 extents{0};
        Color32 color;     // as drawn, with the exact alpha besides
        float alpha = 0.0f;
        uint64_t atlasGeneration = 0;

        // True if the key was already this; else it becomes this.
        bool Update(std::string_view text, const TextSettings& s);
    };

    std::shared_ptr<Font> fontCache_;
    std::string fontCacheName_;
    TextGenerator generator_;
    LayoutKey layoutKey_;
    LayoutKey widthKey_, heightKey_;
    float width_ = 0.0f, height_ = 0.0f;
};

} // namespace bm
