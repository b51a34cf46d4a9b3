// The heaviest text screen: a critic's review on a phone in Chinese, a long rich text whose
// headings are sized ×1.8, with several hundred distinct CJK glyphs, at a phone's canvas
// scale (2). Three figures:
//   BM_CjkFallbackOpen         reading the CJK fallback face on first need (once per run)
//   BM_CjkReviewFirstLayout    layout plus rasterising every glyph into an empty atlas
//   BM_CjkReviewSteadyFrame    one headless frame with the review on screen, nothing changing
// Counters: the atlas pages used and the distinct glyphs (code point, style, size).

#include "engine/core/GameObject.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextGenerator.h"
#include "engine/ui/UIObject.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <set>
#include <string>
#include <tuple>

namespace bm {
namespace {

constexpr int BodySize = 28;
constexpr int HeadingSize = 50; // 28 × 1.8
constexpr float PhoneScale = 2.0f;
constexpr glm::vec2 ReviewExtents{500, 4000}; // canvas units (1000 × 8000 pixels): the whole review, as in its scroll view

// Fourteen paragraphs over 420 distinct characters of the CJK block, each opening with a
// bold heading; characters repeat within the text as in prose.
std::string Review() {
    std::string text;
    char32_t next = 0x4E00;
    for (int paragraph = 0; paragraph < 14; ++paragraph) {
        text += "<size=" + std::to_string(HeadingSize) + "><b>";
        for (int i = 0; i < 8; ++i) RichText::AppendUtf8(text, 0x4E00 + static_cast<char32_t>((paragraph * 8 + i) * 3));
        text += "</b></size>\n";
        for (int i = 0; i < 90; ++i) {
            RichText::AppendUtf8(text, next);
            next = 0x4E00 + (next - 0x4E00 + 3) % (420 * 3);
            if (i % 15 == 14) RichText::AppendUtf8(text, 0x3002); // 。
        }
        text += "\n";
    }
    return text;
}

TextSettings ReviewSettings(std::shared_ptr<Font> font) {
    return {.font = std::move(font), .fontSize = BodySize, .scaleFactor = PhoneScale, .extents = ReviewExtents};
}

int DistinctGlyphs(const std::string& text) {
    std::set<std::tuple<char32_t, bool, int>> seen;
    for (const StyledChar& c : RichText::Parse(text, true)) seen.insert({c.codepoint, c.bold, c.size});
    return static_cast<int>(seen.size());
}

std::string FamilyPath() { return std::string(BRUSHMONGER_SOURCE_ASSETS) + "/fonts/DejaVuSans.json"; }

void BM_CjkFallbackOpen(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto font = Font::Open(FamilyPath());
        state.ResumeTiming();
        benchmark::DoNotOptimize((*font)->HasGlyph(0x4E2D, FontStyle::Normal));
    }
}
BENCHMARK(BM_CjkFallbackOpen)->Unit(benchmark::kMillisecond);

void BM_CjkReviewFirstLayout(benchmark::State& state) {
    const std::string text = Review();
    TextGenerator gen;
    for (auto _ : state) {
        state.PauseTiming();
        auto font = Font::Open(FamilyPath());
        (*font)->HasGlyph(0x4E2D, FontStyle::Normal); // fallback face read: timed on its own above
        Font::Atlas().Clear();
        state.ResumeTiming();
        gen.Populate(text, ReviewSettings(*font));
        benchmark::DoNotOptimize(gen.glyphs().data());
    }
    state.counters["pages"] = Font::Atlas().pageCount();
    state.counters["glyphs"] = DistinctGlyphs(text);
    state.counters["quads"] = static_cast<double>(gen.glyphs().size());
}
BENCHMARK(BM_CjkReviewFirstLayout)->Unit(benchmark::kMillisecond);

void BM_CjkReviewSteadyFrame(benchmark::State& state) {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "brushmonger-bench-cjk";
    std::filesystem::create_directories(dir);
    if (Status r = Renderer::Init({.headless = true, .width = 1080, .height = 1920, .assetsDir = BRUSHMONGER_SOURCE_ASSETS}); !r) {
        state.SkipWithError(r.message().c_str());
        return;
    }
    Renderer::HookIntoEngine();
    EngineConfig c;
    c.assetsDir = BRUSHMONGER_SOURCE_ASSETS;
    c.dataDir = c.configDir = dir.string();
    if (Status s = Engine::Init(c); !s) {
        state.SkipWithError(s.message().c_str());
        return;
    }
    Font::Atlas().Clear();
    GameObject* root = CreateUIObject("Canvas");
    Canvas* canvas = root->AddComponent<Canvas>();
    canvas->scaleFactor = PhoneScale;
    GameObject* label = CreateUIObject("Review", static_cast<RectTransform*>(root->transform()));
    auto* rt = static_cast<RectTransform*>(label->transform());
    rt->anchorMin = rt->anchorMax = rt->pivot = glm::vec2(0.0f);
    rt->sizeDelta = ReviewExtents;
    Text* text = label->AddComponent<Text>();
    text->text = Review();
    text->fontSize = BodySize;
    Engine::Step(1.0f / 60.0f); // first frame: layout, glyphs, atlas upload
    Graphics::Finish();
    for (auto _ : state) {
        Engine::Step(1.0f / 60.0f);
        Graphics::Finish();
    }
    state.counters["pages"] = Font::Atlas().pageCount();
    state.counters["quads"] = static_cast<double>(text->generator().glyphs().size());
    Engine::Shutdown();
}
BENCHMARK(BM_CjkReviewSteadyFrame)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace bm
