// Originality of real easel canvases: the easel scene's painter and brush, the paint layer
// copied as a finished painting's is, judged against the shipped default histograms.

#include "tests/support/RenderTestContext.h"
#include "tests/support/TestGame.h"

#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/RectTransform.h"
#include "game/evaluation/CanvasEvaluator.h"
#include "game/painting/CanvasPainter.h"
#include "game/painting/PaintLayerSize.h"
#include "tests/game/evaluation/EvalFixtures.h"

#include <gtest/gtest.h>

#include <optional>

namespace bm::test {
namespace {

class EaselCanvasOriginality : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureRenderContext();
        Renderer::SetScreenSize(1280, 720);
        game.emplace(TestGameOptions{.startScene = "easel"});
        ASSERT_TRUE(game->booted()) << game->bootError();
        game->Step(2);
        painter = FindObjectOfType<CanvasPainter>();
        ASSERT_NE(painter, nullptr);
        CanvasEvaluator::LoadDefaultHistograms();
    }
    void TearDown() override {
        game.reset();
        Renderer::Shutdown();
        CanvasEvaluator::LoadDefaultHistograms();
    }

    // The painter's canvas copy evaluated as a finished painting's (story mode).
    float Originality() {
        const std::shared_ptr<Texture2D> copy = painter->GetCanvasCopy();
        auto e = CanvasEvaluator::StartEvaluation(10, false, ImageSample::FromTexture(*copy), {}, evaltest::Palette(),
                                                  [](const PaintingScore&) {});
        e->Dispose();
        return e->evaluationScore().originality;
    }

    std::optional<TestGame> game;
    CanvasPainter* painter = nullptr;
};

TEST_F(EaselCanvasOriginality, StaysWithinZeroAndOneForUntouchedAndPaintedCanvases) {
    const auto size = PaintLayerSize::Load();
    ASSERT_TRUE(size.ok()) << size.message();
    // The canvas image and its paint layer take the size from data.
    const glm::vec2 rect = dynamic_cast<RectTransform*>(painter->transform())->rect().size();
    EXPECT_EQ(rect, glm::vec2(size->width, size->height));
    ASSERT_TRUE(painter->renderTex.Value());
    EXPECT_EQ(painter->renderTex.Value()->width(), size->width);
    EXPECT_EQ(painter->renderTex.Value()->height(), size->height);
    ASSERT_EQ(CanvasEvaluator::DefaultHistograms().size(), 7u);

    const float untouched = Originality();
    RecordProperty("untouched", std::to_string(untouched));
    EXPECT_EQ(untouched, 0.0f) << "an untouched canvas is the flat-white default";

    // Broad strokes over the canvas (its lower-left corner is at (416, 34) on screen).
    painter->brushSize.SetValue(41);
    for (float y : {98.0f, 238.0f, 378.0f, 518.0f}) {
        game->Press(430, y);
        game->Step();
        game->DragTo(850, y + 40, 30);
        game->Release();
        game->Step();
    }
    // The first painting of a new game: judged against the default histograms alone.
    CanvasEvaluator::ClearHistograms();
    const float painted = Originality();
    RecordProperty("painted", std::to_string(painted));
    EXPECT_GT(painted, 0.0f);
    EXPECT_LE(painted, 1.0f);
    // The defaults are all of the easel canvas's size.
    EXPECT_FALSE(game->log().Contains(LogLevel::Warning, "Skipping"));
}

} // namespace
} // namespace bm::test
