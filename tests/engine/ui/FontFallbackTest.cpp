// Fallback faces, collection faces, synthetic styles, faces of one text language and the paged
// glyph atlas, over the shipped family (DejaVu Sans with VL PGothic for Japanese and WenQuanYi
// Micro Hei behind it).
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Font.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextGenerator.h"
#include "tests/support/RenderTestContext.h"
#include "tests/support/UIFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace bm::test {
namespace {

// A code point no shipped face has: drawn as the family's replacement box.
constexpr char32_t NoFaceHasIt = 0x10FFFD;

std::string AssetFont(const char* file) { return std::string(BRUSHMONGER_SOURCE_ASSETS) + "/fonts/" + file; }

// A family description in a temporary folder, its face files linked beside it.
Result<std::shared_ptr<Font>> OpenFamily(TempDir& dir, const char* json) {
    for (const char* file : {"DejaVuSans.ttf", "wqy-microhei.ttc", "VL-PGothic-Regular.ttf"})
        if (!std::filesystem::exists(dir.path() / file)) std::filesystem::create_symlink(AssetFont(file), dir.path() / file);
    std::ofstream(dir.path() / "Family.json") << json;
    return Font::Open((dir.path() / "Family.json").string());
}

TEST(FontFallbackTest, EachCharacterIsDrawnByTheFirstFaceThatHasIt) {
    auto font = Font::Load("DejaVuSans");
    ASSERT_TRUE(font);
    struct Case {
        char32_t c;
        const char* face;
    } cases[] = {
        {U'S', "DejaVu Sans"},
        {0x00E9, "DejaVu Sans"},          // é: the Latin face has it, so it keeps it
        {0x4E2D, "WenQuanYi Micro Hei"},  // 中
        {0x3042, "WenQuanYi Micro Hei"},  // あ
        {0x30AB, "WenQuanYi Micro Hei"},  // カ
        {NoFaceHasIt, "DejaVu Sans"},     // nobody has it: the family's own box
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<uint32_t>(c.c));
        for (FontStyle style : {FontStyle::Normal, FontStyle::Bold}) EXPECT_EQ(font->FaceFamilyName(c.c, style), c.face);
        EXPECT_EQ(font->HasGlyph(c.c, FontStyle::Normal), c.c != NoFaceHasIt);
        EXPECT_EQ(font->GetGlyph(c.c, FontStyle::Normal, 24).faceSet, std::string(c.face) == "DejaVu Sans" ? 0 : 2);
    }
    // A Latin string lays out exactly as the Latin face alone lays it out.
    TextSettings mixed{.font = font, .fontSize = 20, .extents = {1000, 100}};
    TextSettings latinOnly = mixed;
    latinOnly.font = *Font::Open(AssetFont("DejaVuSans.ttf"));
    EXPECT_FLOAT_EQ(TextGenerator::PreferredWidth("Sold for 250", mixed), TextGenerator::PreferredWidth("Sold for 250", latinOnly));
    EXPECT_FLOAT_EQ(TextGenerator::PreferredHeight("Sold for 250", mixed, 1000), TextGenerator::PreferredHeight("Sold for 250", latinOnly, 1000));
}

TEST(FontFallbackTest, ACollectionFaceIsChosenByItsIndex) {
    struct Case {
        const char* json;
        bool opens;
        const char* face;
        bool monospaced;
    } cases[] = {
        {R"({"regular": {"file": "wqy-microhei.ttc", "index": 0}})", true, "WenQuanYi Micro Hei", false},
        {R"({"regular": {"file": "wqy-microhei.ttc", "index": 1}})", true, "WenQuanYi Micro Hei Mono", true},
        {R"({"regular": "wqy-microhei.ttc"})", true, "WenQuanYi Micro Hei", false},
        {R"({"regular": {"file": "wqy-microhei.ttc", "index": 7}})", false, "", false},
        {R"({"regular": {"file": "wqy-microhei.ttc", "index": -1}})", false, "", false},
        {R"({"regular": {"index": 1}})", false, "", false},
        {R"({"regular": "DejaVuSans.ttf", "fallbacks": {"regular": "wqy-microhei.ttc"}})", false, "", false},
        {R"({"regular": "DejaVuSans.ttf", "fallbacks": [{"bold": "wqy-microhei.ttc"}]})", false, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        TempDir dir;
        auto font = OpenFamily(dir, c.json);
        ASSERT_EQ(font.ok(), c.opens) << (font.ok() ? "" : font.message());
        if (!c.opens) continue;
        EXPECT_EQ((*font)->FaceFamilyName(U'W', FontStyle::Normal), c.face);
        bool same = (*font)->GetGlyph(U'i', FontStyle::Normal, 30).advance == (*font)->GetGlyph(U'W', FontStyle::Normal, 30).advance;
        EXPECT_EQ(same, c.monospaced);
    }
}

// A set listed for some languages draws only while the text language is one of them: Japanese
// text takes the Japanese letter forms, every other language the Chinese face behind it.
TEST(FontFallbackTest, ALanguagesOwnFacesDrawOnlyInThatLanguage) {
    auto font = Font::Load("DejaVuSans");
    ASSERT_TRUE(font);
    struct Case {
        const char* language;
        const char* face;
    } cases[] = {{"ja-jp", "VL PGothic"}, {"en-gb", "WenQuanYi Micro Hei"}, {"zh", "WenQuanYi Micro Hei"}, {"ja-jp", "VL PGothic"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        const uint64_t generation = Font::Atlas().generation();
        Font::SetTextLanguage(c.language);
        EXPECT_GT(Font::Atlas().generation(), generation) << "a new language lays every text out again";
        EXPECT_EQ(font->FaceFamilyName(0x76F4, FontStyle::Normal), c.face); // 直
        const Glyph& g = font->GetGlyph(0x76F4, FontStyle::Normal, 24);
        EXPECT_EQ(g.faceSet, std::string(c.face) == "VL PGothic" ? 1 : 2);
        EXPECT_EQ(g.generation, Font::Atlas().generation());
        EXPECT_EQ(font->FaceFamilyName(U'A', FontStyle::Normal), "DejaVu Sans") << "Latin stays in the family's own face";
    }
    const uint64_t generation = Font::Atlas().generation();
    Font::SetTextLanguage("ja-jp");
    EXPECT_EQ(Font::Atlas().generation(), generation) << "the same language again changes nothing";
    Font::SetTextLanguage("");

    TempDir dir;
    auto bad = OpenFamily(dir, R"({"regular": "DejaVuSans.ttf", "fallbacks": [{"regular": "wqy-microhei.ttc", "languages": "ja-jp"}]})");
    EXPECT_FALSE(bad.ok());
}

TEST(FontFallbackTest, AFallbackFaceWithoutBoldIsEmboldened) {
    TempDir dir;
    auto font = OpenFamily(dir, R"({"regular": "DejaVuSans.ttf",
        "fallbacks": [{"regular": {"file": "wqy-microhei.ttc", "index": 0}}]})");
    ASSERT_TRUE(font.ok()) << font.message();
    for (char32_t c : {char32_t{0x4E2D}, char32_t{0x3042}}) {
        const Glyph regular = (*font)->GetGlyph(c, FontStyle::Normal, 40);
        const Glyph bold = (*font)->GetGlyph(c, FontStyle::Bold, 40);
        ASSERT_EQ(bold.faceSet, 1);
        EXPECT_GT(bold.width, regular.width);
        EXPECT_GT(bold.advance, regular.advance);
        // Slanted italic leans: its bitmap is wider than the upright one.
        EXPECT_GT((*font)->GetGlyph(c, FontStyle::Italic, 40).width, regular.width);
    }
    // A fallback that cannot be read is passed over with a warning: the text keeps its boxes.
    TempDir broken;
    LogCapture log;
    auto missing = OpenFamily(broken, R"({"regular": "DejaVuSans.ttf", "fallbacks": [{"regular": "Gone.ttc"}]})");
    ASSERT_TRUE(missing.ok());
    EXPECT_FALSE((*missing)->HasGlyph(0x4E2D, FontStyle::Normal));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "the regular face of fallback 1 cannot be used"));
}

// CJK text breaks between characters, but never before a closing mark or after an opening one;
// Latin words beside it still break at spaces only.
TEST(FontFallbackTest, CjkLinesBreakBetweenCharactersButNotAtTheirMarks) {
    auto font = Font::Load("DejaVuSans");
    ASSERT_TRUE(font);
    TextSettings s{.font = font, .fontSize = 20, .extents = {0, 1000}};
    const float glyph = TextGenerator::PreferredWidth("あ", s);
    struct Case {
        const char* text;
        int glyphsWide;
        std::vector<size_t> lineStarts;
    } cases[] = {
        {"あいうえおかきくけこ", 5, {0, 5}},       // fills each line
        {"あいうえお。かきくけ", 5, {0, 4, 9}},     // 。 never starts a line: お goes down with it
        {"あいう「えお」かき", 4, {0, 3, 7}},       // 「 never ends a line; 」 never starts one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        s.extents.x = glyph * static_cast<float>(c.glyphsWide) + 0.5f;
        TextGenerator gen;
        ASSERT_TRUE(gen.Populate(c.text, s));
        std::vector<size_t> starts;
        for (const TextLine& line : gen.lines()) {
            starts.push_back(line.firstChar);
            EXPECT_LE(line.width, s.extents.x + 1e-3f);
        }
        EXPECT_EQ(starts, c.lineStarts);
    }
    // A Latin word among kana is never split while a place beside the kana is free.
    s.extents.x = glyph * 3.5f;
    TextGenerator gen;
    ASSERT_TRUE(gen.Populate("僕のZINEじゃない", s));
    ASSERT_GE(gen.lines().size(), 2u);
    for (const TextLine& line : gen.lines()) EXPECT_TRUE(line.firstChar <= 2 || line.firstChar >= 6) << line.firstChar;
}

TEST(GlyphAtlasTest, AFullPageOpensAnotherAndEarlierGlyphsStayWhereTheyWere) {
    GlyphAtlas atlas(32, 32, 3);
    std::vector<uint8_t> block(15 * 15);
    std::vector<GlyphAtlas::Slot> slots;
    for (uint8_t n = 1; n <= 12; ++n) {
        std::fill(block.begin(), block.end(), n);
        auto slot = atlas.Add(15, 15, block.data(), 15);
        ASSERT_TRUE(slot) << int(n);
        slots.push_back(*slot);
    }
    // Four 15 × 15 blocks fit on a 32 × 32 page (one pixel of padding each).
    EXPECT_EQ(atlas.pageCount(), 3);
    EXPECT_EQ(atlas.generation(), 1u);
    for (size_t i = 0; i < slots.size(); ++i) {
        EXPECT_EQ(slots[i].page, static_cast<int>(i / 4));
        EXPECT_EQ(atlas.At(slots[i].page, slots[i].x + 14, slots[i].y + 14), i + 1);
    }
    EXPECT_FALSE(atlas.Add(15, 15, block.data(), 15)) << "every page is full";
    EXPECT_FALSE(atlas.Add(40, 2, block.data(), 40)) << "wider than a page";
    atlas.Clear();
    EXPECT_EQ(atlas.pageCount(), 1);
    EXPECT_EQ(atlas.generation(), 2u);
    EXPECT_EQ(atlas.At(0, slots[0].x, slots[0].y), 0);
    auto again = atlas.Add(15, 15, block.data(), 15);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->page, 0);
}

// A screen of several hundred distinct CJK glyphs at a large size spills over several pages;
// what was drawn first keeps its coordinates and its pixels.
TEST(GlyphAtlasTest, AManyGlyphTextPagesTheSharedAtlasWithoutClearingIt) {
    // A family of its own (nothing rasterised yet) over an atlas started afresh.
    auto opened = Font::Open(AssetFont("DejaVuSans.json"));
    ASSERT_TRUE(opened.ok()) << opened.message();
    std::shared_ptr<Font> font = *opened;
    GlyphAtlas& atlas = Font::Atlas();
    atlas.Clear();
    const Glyph first = font->GetGlyph(0x6587, FontStyle::Normal, 90); // 文
    ASSERT_GT(first.width, 0);
    std::vector<uint8_t> before;
    for (int y = 0; y < first.height; ++y)
        for (int x = 0; x < first.width; ++x) before.push_back(atlas.At(first.page, first.atlasX + x, first.atlasY + y));
    const uint64_t generation = atlas.generation();
    const int pages = atlas.pageCount();

    std::string text;
    for (char32_t c = 0x4E00; c < 0x4E00 + 300 * 5; c += 5) RichText::AppendUtf8(text, c);
    TextGenerator gen;
    ASSERT_TRUE(gen.Populate(text, {.font = font, .fontSize = 90, .extents = {3000, 100000}}));
    EXPECT_GT(atlas.pageCount(), pages);
    EXPECT_EQ(atlas.generation(), generation);
    const Glyph& again = font->GetGlyph(0x6587, FontStyle::Normal, 90);
    EXPECT_EQ(again.page, first.page);
    EXPECT_EQ(again.atlasX, first.atlasX);
    EXPECT_EQ(again.atlasY, first.atlasY);
    std::vector<uint8_t> after;
    for (int y = 0; y < first.height; ++y)
        for (int x = 0; x < first.width; ++x) after.push_back(atlas.At(first.page, first.atlasX + x, first.atlasY + y));
    EXPECT_EQ(after, before);
    int onLaterPages = 0;
    for (const GlyphQuad& q : gen.glyphs()) onLaterPages += q.page > first.page;
    EXPECT_GT(onLaterPages, 0);
}

// Japanese and Chinese drawn on the headless screen show their own glyphs, not the box that
// stands for a missing character; a text whose glyphs sit on two atlas pages draws both.
class CjkRenderTest : public UIFixture {
protected:
    void SetUp() override {
        EnsureRenderContext();
        UIFixture::SetUp();
        Canvas::SetScreenSize(std::nullopt);
    }
    // The screen's coverage inside a text's rect, drawn white on black.
    std::vector<uint8_t> Render(const std::string& s) {
        RectTransform* rt = AddRect("Label", canvas(), {8, 100}, {240, 60});
        Text* text = rt->gameObject()->AddComponent<Text>();
        text->text = s;
        text->fontSize = 40;
        text->color = Color(1, 1, 1, 1);
        text->horizontalOverflow = HorizontalWrapMode::Overflow;
        Renderer::RenderFrame();
        std::vector<Color32> screen = ReadBack(nullptr);
        Object::DestroyImmediate(rt->gameObject());
        std::vector<uint8_t> ink;
        for (int y = 100; y < 160; ++y)
            for (int x = 8; x < 248; ++x) ink.push_back(screen[static_cast<size_t>(y) * 256 + x].g);
        return ink;
    }
    static int Lit(const std::vector<uint8_t>& ink) {
        int n = 0;
        for (uint8_t v : ink) n += v > 128;
        return n;
    }
    static int Differing(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
        int n = 0;
        for (size_t i = 0; i < a.size(); ++i) n += (a[i] > 128) != (b[i] > 128);
        return n;
    }
};

TEST_F(CjkRenderTest, JapaneseAndChineseShowGlyphsNotBoxes) {
    std::string boxes;
    for (int i = 0; i < 4; ++i) RichText::AppendUtf8(boxes, NoFaceHasIt);
    std::vector<uint8_t> box = Render(boxes);
    ASSERT_GT(Lit(box), 100);
    for (const char* s : {"日本語です", "简体中文"}) {
        SCOPED_TRACE(s);
        std::vector<uint8_t> ink = Render(s);
        EXPECT_GT(Lit(ink), 200);
        EXPECT_GT(Differing(ink, box), Lit(box) / 2);
    }
}

TEST_F(CjkRenderTest, ATextOverTwoAtlasPagesDrawsEveryGlyph) {
    auto font = Font::Load("DejaVuSans");
    std::vector<uint8_t> left = Render("森林"); // characters no other test draws
    // Enough large glyphs to move the atlas on to a fresh page.
    GlyphAtlas& atlas = Font::Atlas();
    int page = atlas.pageCount();
    for (char32_t c = 0x5000; atlas.pageCount() == page; ++c) font->GetGlyph(c, FontStyle::Normal, 120);
    std::vector<uint8_t> both = Render("森林と湖畔");
    RectTransform* rt = AddRect("Probe", canvas(), {8, 100}, {240, 60});
    Text* probe = rt->gameObject()->AddComponent<Text>();
    probe->text = "森林と湖畔";
    probe->fontSize = 40;
    probe->horizontalOverflow = HorizontalWrapMode::Overflow;
    int firstPage = probe->generator().glyphs().front().page, lastPage = probe->generator().glyphs().back().page;
    ASSERT_NE(firstPage, lastPage);
    // The first two glyphs come out as they did alone; the last three add their own ink.
    int leftInk = 0, rightInk = 0;
    for (size_t i = 0; i < both.size(); ++i) (static_cast<int>(i % 240) < 80 ? leftInk : rightInk) += both[i] > 128;
    EXPECT_GT(leftInk, 100);
    EXPECT_GT(rightInk, 200);
    int changedOnTheLeft = 0;
    for (size_t i = 0; i < left.size(); ++i) changedOnTheLeft += static_cast<int>(i % 240) < 70 && (left[i] > 128) != (both[i] > 128);
    EXPECT_EQ(changedOnTheLeft, 0);
}

} // namespace
} // namespace bm::test
