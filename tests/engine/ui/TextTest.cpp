/*
 * Follows text from tagged UTF-8 to positioned glyphs: RichText parses it into styled characters,
 * TextGenerator breaks and places the lines, and the Text component rebuilds and measures on
 * demand. Font loading and its fallbacks are tested last. Expected sizes come from the font's own
 * metrics or from measuring single words, so the tests do not depend on fixed pixel values.
 * Indices into a text are byte offsets in the source string, tags included. Files for the font
 * tests are written to a temporary directory.
 */
#include "engine/ui/Font.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextGenerator.h"
#include "tests/support/UIFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>

namespace bm::test {
namespace {

// Visible text of parsed characters, with the style of each as a marker string.
std::string Plain(const std::vector<StyledChar>& chars) {
    std::string s;
    // Encoding back to UTF-8 lets the tests compare the parsed characters with ordinary string
    // literals.
    for (const auto& c : chars) RichText::AppendUtf8(s, c.codepoint);
    return s;
}

TEST(RichTextTest, TagsStyleTheCharactersBetweenThem) {
    // The characters left after parsing are a to f at indices 0 to 5, each with the style that was
    // open at its place.
    auto chars = RichText::Parse("a<b>b<i>c</i></b><size=30>d</size><color=#ff0000>e</color>f", true);
    ASSERT_EQ(Plain(chars), "abcdef");
    EXPECT_FALSE(chars[0].bold);
    EXPECT_TRUE(chars[1].bold);
    EXPECT_FALSE(chars[1].italic);
    EXPECT_TRUE(chars[2].bold && chars[2].italic);
    EXPECT_EQ(chars[3].size, 30);
    EXPECT_FALSE(chars[3].bold);
    EXPECT_TRUE(chars[4].hasColor);
    EXPECT_EQ(chars[4].color, Color(1, 0, 0, 1));
    EXPECT_FALSE(chars[5].hasColor);
    // sourceIndex counts the tags too, so the index of f is the length of everything written
    // before it.
    EXPECT_EQ(chars[5].sourceIndex, std::string("a<b>b<i>c</i></b><size=30>d</size><color=#ff0000>e</color>").size());
}

TEST(RichTextTest, BrokenTagsAreText) {
    struct Case {
        const char* text;
        bool rich;
        const char* shown;
    } cases[] = {
        {"</b>x", true, "</b>x"},               // closing with nothing open
        {"<u>x</u>", true, "<u>x</u>"},         // unknown tag
        {"<size=abc>x", true, "<size=abc>x"},   // bad number
        {"<color=#12>x", true, "<color=#12>x"}, // bad colour
        {"a < b", true, "a < b"},
        {"<b>x", true, "x"},                    // open to the end
        {"<b>x</b>", false, "<b>x</b>"},        // rich text off
        {"<color=red>x</color>", true, "x"},
    };
    // A tag that is not accepted stays in the output as it was typed; nothing is dropped.
    for (const Case& c : cases) EXPECT_EQ(Plain(RichText::Parse(c.text, c.rich)), c.shown) << c.text;
}

TEST(RichTextTest, Utf8IsDecodedAndBadBytesAreReplaced) {
    // The string holds characters of 2, 3 and 4 bytes, then one invalid byte and a z. A hex escape
    // goes on for as long as hex digits follow, so the letter after \xFF must not be one of a to
    // f.
    auto chars = RichText::Parse("\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xA8\xFFz", false);
    ASSERT_EQ(chars.size(), 5u);
    EXPECT_EQ(chars[0].codepoint, U'\u00E9');
    EXPECT_EQ(chars[1].codepoint, U'\u20AC');
    EXPECT_EQ(chars[2].codepoint, U'\U0001F3A8');
    EXPECT_EQ(chars[3].codepoint, 0xFFFDu);
    EXPECT_EQ(chars[4].codepoint, U'z');
    // 2 + 3 + 4 + 1 = 10 bytes come before the z. The invalid byte becomes one replacement
    // character and uses up one byte.
    EXPECT_EQ(chars[4].sourceIndex, 10u);
    EXPECT_EQ(RichText::CountCharacters("h\xC3\xA9llo"), 5u);
    // Character 2 is the first l: one byte for h and two for the accented letter come before it.
    EXPECT_EQ(RichText::ByteOffsetOfCharacter("h\xC3\xA9llo", 2), 3u);
}

class TextLayoutTest : public UIFixture {
protected:
    TextSettings Settings(glm::vec2 extents) {
        TextSettings s;
        s.font = Font::Load("DejaVuSans");
        s.fontSize = 20;
        s.extents = extents;
        return s;
    }
    // The height one line should take at spacing 1. Font, style and size must match Settings(), or
    // the expected heights below no longer fit. The descender is a positive depth here, which is
    // why it is added.
    float LineHeight() {
        FontMetrics m = Font::Load("DejaVuSans")->GetMetrics(FontStyle::Normal, 20);
        return std::max(m.lineHeight, m.ascender + m.descender);
    }
};

TEST_F(TextLayoutTest, WrapsAtSpacesAndBreaksLongWords) {
    auto s = Settings({0, 1000});
    // The preferred width ignores wrapping, so it can be measured while the extent is still 0. The
    // wrap widths below are multiples of it.
    float wordWidth = TextGenerator::PreferredWidth("alpha", s);
    s.extents.x = wordWidth * 1.5f;
    TextGenerator gen;
    ASSERT_TRUE(gen.Populate("alpha beta gamma", s));
    ASSERT_EQ(gen.lines().size(), 3u); // "alpha ", "beta ", "gamma"
    // Spaces stay at the end of the line they close: "alpha " has 6 characters, and with "beta "
    // the next line starts at 11.
    EXPECT_EQ(gen.lines()[1].firstChar, 6u);
    EXPECT_EQ(gen.lines()[2].firstChar, 11u);
    for (const auto& line : gen.lines()) EXPECT_LE(line.width, s.extents.x + 1e-3f);

    s.extents.x = wordWidth * 0.5f; // narrower than a word: the word is split
    gen.Populate("alpha", s);
    // Where the word splits depends on glyph widths, so only a lower bound is checked.
    EXPECT_GE(gen.lines().size(), 2u);
    for (const auto& line : gen.lines()) EXPECT_LE(line.width, s.extents.x + 1e-3f);

    // The extent is still half a word wide; with wrapping off it no longer breaks the line.
    s.wrap = false;
    gen.Populate("alpha beta gamma", s);
    EXPECT_EQ(gen.lines().size(), 1u);
}

TEST_F(TextLayoutTest, LineBreaksTabsAndPreferredHeight) {
    auto s = Settings({1000, 1000});
    float h = LineHeight();
    EXPECT_NEAR(TextGenerator::PreferredHeight("one", s, 1000), h, 1e-3f);
    // The empty line between two breaks counts as a full line, which makes four.
    EXPECT_NEAR(TextGenerator::PreferredHeight("one\ntwo\n\nfour", s, 1000), 4 * h, 1e-3f);
    s.lineSpacing = 1.5f;
    // The spacing scales both lines, 2 * 1.5 = 3, and not just the gap between them, which would
    // give 2.5.
    EXPECT_NEAR(TextGenerator::PreferredHeight("one\ntwo", s, 1000), 3 * h, 1e-3f);
    s.lineSpacing = 1.0f;
    // A tab moves to the next stop of four spaces.
    float space = TextGenerator::PreferredWidth("a a", s) - TextGenerator::PreferredWidth("aa", s);
    EXPECT_NEAR(TextGenerator::PreferredWidth("\tx", s), 4 * space + TextGenerator::PreferredWidth("x", s), 0.01f);
    // Bigger text is taller.
    EXPECT_GT(TextGenerator::PreferredHeight("<size=40>big</size>", s, 1000), h * 1.5f);
    // Wrapping to a narrow width adds lines.
    float w = TextGenerator::PreferredWidth("word", s);
    // 1.2 word widths hold one word but not two, so each word gets its own line.
    EXPECT_NEAR(TextGenerator::PreferredHeight("word word word", s, w * 1.2f), 3 * h, 1e-3f);
}

TEST_F(TextLayoutTest, TruncationReportsTheFirstHiddenCharacter) {
    float h = LineHeight();
    // Room for two and a half lines: the third would end at 3 * h, so it is hidden as a whole.
    auto s = Settings({1000, h * 2.5f});
    TextGenerator gen;
    gen.Populate("l1\nl2\nl3\nl4", s);
    EXPECT_EQ(gen.visibleLineCount(), 2u);
    // "l1" and "l2" take three bytes each with their line breaks, so the third line starts at 6.
    EXPECT_EQ(gen.firstInvisibleIndex(), 6u); // "l3"
    gen.Populate("<b>l1</b>\nl2\n<i>l3</i>", s);
    // The index points at the l itself, after the opening tag: 9 bytes for the first line, 1 for
    // its break, 3 for the second line with its break and 3 for the tag, 16 in all.
    EXPECT_EQ(gen.firstInvisibleIndex(), std::string("<b>l1</b>\nl2\n<i>").size());
    gen.Populate("l1\nl2", s);
    EXPECT_EQ(gen.firstInvisibleIndex(), 5u); // all shown: the text's length
    s.truncate = false;
    gen.Populate("l1\nl2\nl3\nl4", s);
    EXPECT_EQ(gen.visibleLineCount(), 4u);
}

TEST_F(TextLayoutTest, AlignmentPlacesTheBlock) {
    auto s = Settings({400, 200});
    TextGenerator gen;
    struct Case {
        TextAnchor anchor;
        float xFraction, yFraction; // of the free space, from the left and from the top
    } cases[] = {{TextAnchor::UpperLeft, 0, 0}, {TextAnchor::MiddleCenter, 0.5f, 0.5f}, {TextAnchor::LowerRight, 1, 1}};
    float width = TextGenerator::PreferredWidth("Hi", s);
    float h = LineHeight();
    for (const Case& c : cases) {
        s.alignment = c.anchor;
        gen.Populate("Hi", s);
        ASSERT_EQ(gen.glyphs().size(), 2u);
        float left = gen.glyphs()[0].rect.x;
        float expectedLeft = (400 - width) * c.xFraction;
        // The glyph's rect is around its ink, which may start a little beside the line's edge,
        // hence the tolerance of 3.
        EXPECT_NEAR(left, expectedLeft, 3.0f);
        float top = gen.glyphs()[0].rect.y + gen.glyphs()[0].rect.height;
        // y grows upwards from the bottom of the 200 high area. For LowerRight the line's top is
        // 200 - (200 - h) = h, so the line rests on the bottom edge. The ink lies somewhere within
        // that line, so its top is only bounded from both sides.
        float lineTop = 200 - (200 - h) * c.yFraction;
        EXPECT_LE(top, lineTop + 0.01f);
        EXPECT_GE(top, lineTop - h);
    }
}

TEST_F(TextLayoutTest, GlyphsComeFromTheAtlasWithTagColours) {
    auto s = Settings({400, 100});
    s.color = Color(0, 0, 0, 0.5f);
    TextGenerator gen;
    gen.Populate("A<color=#00ff00>B</color>", s);
    ASSERT_EQ(gen.glyphs().size(), 2u);
    EXPECT_EQ(gen.glyphs()[0].color, Color(0, 0, 0, 0.5f));
    // The tag sets red, green and blue, while the alpha 0.5 of the base colour still applies.
    EXPECT_EQ(gen.glyphs()[1].color, Color(0, 1, 0, 0.5f));
    // The atlas holds the glyph's coverage where the quad samples it.
    const GlyphQuad& q = gen.glyphs()[0];
    const GlyphAtlas& atlas = Font::Atlas();
    // Texture coordinates are fractions of the atlas, so multiplying by its size gives pixels.
    // Rows count downwards from the top-left corner.
    int x0 = static_cast<int>(q.uvTopLeft.x * atlas.width()), y0 = static_cast<int>(q.uvTopLeft.y * atlas.height());
    int x1 = static_cast<int>(q.uvBottomRight.x * atlas.width()), y1 = static_cast<int>(q.uvBottomRight.y * atlas.height());
    int covered = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) covered += atlas.At(q.page, x, y) > 128;
    // An eighth is a loose lower bound for ink. It also fails on an empty box, since 0 is not
    // greater than 0.
    EXPECT_GT(covered, (x1 - x0) * (y1 - y0) / 8);
    // Bold glyphs are drawn from the bold face: wider strokes, more ink.
    auto& font = *Font::Load("DejaVuSans");
    EXPECT_GT(font.GetGlyph(U'l', FontStyle::Bold, 40).width, font.GetGlyph(U'l', FontStyle::Normal, 40).width);
}

TEST_F(TextLayoutTest, TextComponentRebuildsWhenItsTextChanges) {
    RectTransform* rt = AddRect("Label", canvas(), {0, 0}, {300, 100});
    Text* text = rt->gameObject()->AddComponent<Text>();
    int rebuilt = 0;
    text->onRebuilt.Add([&] { ++rebuilt; });
    text->text = "first";
    // The rebuild happens when the generator is asked for, not when the text is set. The second
    // call finds nothing changed and must not raise onRebuilt again.
    text->generator();
    text->generator();
    EXPECT_EQ(rebuilt, 1);
    text->text = "second";
    text->generator();
    EXPECT_EQ(rebuilt, 2);
    // The whole text fits, so the index is the length of "second".
    EXPECT_EQ(text->firstInvisibleIndex(), 6u);
    // 10 units are too narrow for the word, so it is split over several lines and grows taller.
    EXPECT_GT(text->GetPreferredHeight(10.0f), text->GetPreferredHeight(300.0f));
}

TEST_F(TextLayoutTest, MeasuredSizesFollowEveryChangeToTheText) {
    RectTransform* rt = AddRect("Label", canvas(), {0, 0}, {300, 100});
    Text* text = rt->gameObject()->AddComponent<Text>();
    text->text = "A few words to measure";
    struct Change {
        const char* what;
        std::function<void(Text&)> apply;
    };
    // The changes build on each other, so their order matters. The second text is as long as the
    // first, so a check of length alone would miss it. Rich text is first switched off with tags
    // in the text, so that switching it on changes the result.
    std::vector<Change> changes = {
        {"text", [](Text& t) { t.text = "Other, longer words to measure again"; }},
        {"same length text", [](Text& t) { t.text = "Other, LONGER WORDS to measure again"; }},
        {"font size", [](Text& t) { t.fontSize = 30; }},
        {"font style", [](Text& t) { t.fontStyle = FontStyle::Bold; }},
        {"line spacing", [](Text& t) { t.lineSpacing = 2.0f; }},
        {"rich text", [](Text& t) {
             t.text = "<size=40>big</size> and small";
             t.richText = false;
         }},
        {"rich text on", [](Text& t) { t.richText = true; }},
        {"overflow", [](Text& t) { t.horizontalOverflow = HorizontalWrapMode::Overflow; }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        // Measuring before the change lets any stored result exist, so a stale one would show up
        // afterwards. 60 is narrow enough to make the text wrap.
        float width = text->preferredWidth(), height = text->GetPreferredHeight(60.0f);
        c.apply(*text);
        float newWidth = text->preferredWidth(), newHeight = text->GetPreferredHeight(60.0f);
        EXPECT_FLOAT_EQ(newWidth, TextGenerator::PreferredWidth(text->text, text->GetSettings({0, 0})));
        EXPECT_FLOAT_EQ(newHeight, TextGenerator::PreferredHeight(text->text, text->GetSettings({60, 0}), 60.0f));
        // One of the two is enough: line spacing changes only the height, for example.
        EXPECT_TRUE(newWidth != width || newHeight != height);
        // A second width straight after 60 shows that a height measured for one width is not
        // handed out for another.
        EXPECT_FLOAT_EQ(text->GetPreferredHeight(300.0f), TextGenerator::PreferredHeight(text->text, text->GetSettings({300, 0}), 300.0f));
    }
}

TEST(FontTest, MissingOrUnsafeFontNamesAreRefused) {
    LogCapture log;
    EXPECT_EQ(Font::Load("../../etc/passwd"), nullptr);
    // Load gives null for an unknown name. The fallback to DejaVuSans for a Text with an unknown
    // family happens above this call.
    EXPECT_EQ(Font::Load("NoSuchFont"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "not a font name"));
    TempDir dir;
    std::string family = (dir.path() / "Bad.json").string();
    // The stream is a temporary, so the file is written and closed at the end of the statement,
    // before Open reads it.
    std::ofstream(family) << R"({"regular": "../DejaVuSans.ttf"})";
    auto bad = Font::Open(family);
    EXPECT_FALSE(bad.ok());
    std::ofstream(dir.path() / "Broken.ttf") << "not a font";
    EXPECT_FALSE(Font::Open((dir.path() / "Broken.ttf").string()).ok());
}

// A listed face that cannot be used falls back to the regular one: one warning per face when
// the family opens, and text in that style still has glyphs.
TEST(FontTest, UnusableFacesFallBackToTheRegularFaceWithOneWarning) {
    TempDir dir;
    std::filesystem::copy_file(std::string(BRUSHMONGER_SOURCE_ASSETS) + "/fonts/DejaVuSans.ttf", dir.path() / "Regular.ttf");
    std::ofstream(dir.path() / "Junk.ttf") << "not a font";
    // The two faces fail in different ways: the bold file does not exist, while the italic one
    // exists but holds no font.
    std::ofstream(dir.path() / "Family.json") << R"({"regular": "Regular.ttf", "bold": "Gone.ttf", "italic": "Junk.ttf"})";
    LogCapture log;
    auto font = Font::Open((dir.path() / "Family.json").string());
    ASSERT_TRUE(font.ok()) << font.message();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Font Family: the bold face cannot be used"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Font Family: the italic face cannot be used"));
    // Bold italic is not listed in the family, so it adds no warning, yet the loop below still
    // finds glyphs for it.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    for (FontStyle style : {FontStyle::Bold, FontStyle::Italic, FontStyle::BoldItalic}) {
        EXPECT_TRUE((*font)->HasGlyph(U'A', style));
        EXPECT_GT((*font)->GetGlyph(U'A', style, 20).width, 0);
    }
    std::ofstream(dir.path() / "NoRegular.json") << R"({"regular": "Gone.ttf", "bold": "Regular.ttf"})";
    // A usable bold face does not stand in for the regular one; without that the family does not
    // open.
    EXPECT_FALSE(Font::Open((dir.path() / "NoRegular.json").string()).ok());
}

// Failures a text meets on every rebuild are logged once per distinct message; the text
// stays visible.
TEST_F(TextLayoutTest, AMissingFamilyOrGlyphIsLoggedOnceAndTheTextStaysVisible) {
    struct Case {
        const char* font;
        const char* text;
        const char* warning;
    } cases[] = {
        {"NoSuchFamily", "Sold", "no font \"NoSuchFamily\"; using DejaVuSans"},
        {"DejaVuSans", "A\U0010FFFD", "no glyph for U+10FFFD"},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps one case's messages out of the other's count.
        LogCapture log;
        RectTransform* rt = AddRect(c.font, canvas(), {0, 0}, {300, 100});
        Text* text = rt->gameObject()->AddComponent<Text>();
        text->font = c.font;
        for (int frame = 0; frame < 5; ++frame) {
            text->text = std::string(c.text) + std::to_string(frame); // a rebuild each frame
            Step();
            // One glyph per character is expected, also for the codepoint the font lacks: "A",
            // that character and the frame digit make 3.
            EXPECT_EQ(text->generator().glyphs().size(), RichText::CountCharacters(text->text)) << c.font;
        }
        int matching = 0;
        for (const LogLine& line : log.Lines()) matching += line.text.find(c.warning) != std::string::npos;
        // The warning does not contain the changing digit, so five rebuilds produce the same
        // message, and it may appear only once.
        EXPECT_EQ(matching, 1) << c.warning;
    }
}

} // namespace
} // namespace bm::test
