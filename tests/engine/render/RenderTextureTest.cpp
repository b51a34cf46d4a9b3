/*
 * Follows render textures through their life: creation on first use, loss and rebuilding, the pool
 * of temporaries, the active target and reading pixels back. The pool and the active target are
 * shared by the whole program, so the tests release what they take and check that the active
 * target falls back to null, the screen. Error cases are observed through the log.
 */
#include "tests/support/RenderTestContext.h"

#include "engine/core/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

namespace bm::test {

using RenderTextureTest = RenderTest;

TEST_F(RenderTextureTest, CreatesOnUseAndReleases) {
    RenderTexture rt({.width = 20, .height = 10, .depthBits = 24});
    EXPECT_FALSE(rt.IsCreated());
    // Constructing the texture only records its description; the first drawing into it creates the
    // target.
    Fill(&rt, Color::White());
    EXPECT_TRUE(rt.IsCreated());
    rt.Release();
    EXPECT_FALSE(rt.IsCreated());
    EXPECT_TRUE(rt.Create());
    EXPECT_EQ(rt.depth(), 24);
}

TEST_F(RenderTextureTest, LostTargetIsDetectedAndCanBeRebuiltFromACpuCopy) {
    RenderTexture layer(16, 16, 24);
    Fill(&layer, Color(1, 0, 0, 1));
    // Keep a CPU copy, as a painter does at every pointer release.
    Texture2D cache(16, 16);
    // ReadPixels takes its pixels from the active target, so the layer has to be active first.
    RenderTexture::SetActive(&layer);
    ASSERT_TRUE(cache.ReadPixels({0, 0, 16, 16}, 0, 0));
    cache.Apply();

    layer.MarkLost();
    ASSERT_FALSE(layer.IsCreated());
    // A lost target comes back without its old content, so it is created first and then filled
    // from the copy.
    ASSERT_TRUE(layer.Create());
    ASSERT_TRUE(Graphics::CopyTexture(&cache, &layer));
    EXPECT_EQ(ReadBack(&layer), std::vector<Color32>(256, Color32{255, 0, 0, 255}));
}

TEST_F(RenderTextureTest, TemporaryPoolReusesMatchingFreeTargets) {
    auto a = RenderTexture::GetTemporary(64, 32, 24);
    // Kept only to compare addresses; it is not dereferenced after the release.
    RenderTexture* first = a.get();
    // A setting away from the default, to show that the next user does not inherit it.
    a->SetFilterMode(FilterMode::Point);
    RenderTexture::ReleaseTemporary(a);
    a.reset();

    auto b = RenderTexture::GetTemporary(64, 32, 24);
    EXPECT_EQ(b.get(), first);                              // same size, depth and format: reused
    EXPECT_EQ(b->filterMode(), FilterMode::Bilinear);       // handed out with default sampling
    auto c = RenderTexture::GetTemporary(64, 32, 24);       // the only match is in use
    auto d = RenderTexture::GetTemporary(64, 32, 0);        // other depth
    auto e = RenderTexture::GetTemporary(64, 32, 24, RenderTextureFormat::ARGBHalf);
    EXPECT_NE(c.get(), first);
    EXPECT_NE(d.get(), first);
    EXPECT_NE(e.get(), first);
    // The pool counts targets in use as well as free ones: the reused one plus c, d and e.
    EXPECT_EQ(RenderTexture::TemporaryPoolSize(), 4);
    EXPECT_EQ(RenderTexture::TemporariesInUse(), 4);
    for (auto* t : {&b, &c, &d, &e}) RenderTexture::ReleaseTemporary(*t);
    EXPECT_EQ(RenderTexture::TemporariesInUse(), 0);
}

TEST_F(RenderTextureTest, IdleTemporariesAreFreedAfterSomeFrames) {
    RenderTexture::ReleaseTemporary(RenderTexture::GetTemporary(8, 8));
    RenderTexture::ReleaseIdleTemporaries(2);
    RenderTexture::ReleaseIdleTemporaries(2);
    EXPECT_EQ(RenderTexture::TemporaryPoolSize(), 1);
    // With a limit of 2 the target survives two idle calls and is freed by the third.
    RenderTexture::ReleaseIdleTemporaries(2);
    EXPECT_EQ(RenderTexture::TemporaryPoolSize(), 0);
}

TEST_F(RenderTextureTest, ReleasingWhatIsNotAFreeTemporaryIsAnError) {
    LogCapture log;
    auto own = std::make_shared<RenderTexture>(8, 8, 0);
    RenderTexture::ReleaseTemporary(own);
    auto t = RenderTexture::GetTemporary(8, 8);
    RenderTexture::ReleaseTemporary(t);
    // The first release was valid; this one finds the target already free and must log an error.
    RenderTexture::ReleaseTemporary(t);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "is not a temporary"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "released twice"));
}

TEST_F(RenderTextureTest, ActiveTargetIsClearedWhenItIsDestroyed) {
    {
        RenderTexture rt(4, 4, 0);
        RenderTexture::SetActive(&rt);
        EXPECT_EQ(RenderTexture::active(), &rt);
    }
    EXPECT_EQ(RenderTexture::active(), nullptr);
}

TEST_F(RenderTextureTest, ActiveScopesNestAndRestoreTheScreenForATargetThatIsGone) {
    RenderTexture outer(4, 4, 0), inner(4, 4, 0);
    {
        RenderTexture::ActiveScope a(&outer);
        EXPECT_EQ(RenderTexture::active(), &outer);
        {
            // Without an argument the scope leaves the target as it is and only remembers it, so
            // the change made inside is undone at the end.
            RenderTexture::ActiveScope keep;
            EXPECT_EQ(RenderTexture::active(), &outer);
            RenderTexture::SetActive(&inner);
        }
        EXPECT_EQ(RenderTexture::active(), &outer) << "the keeping scope restores";
        {
            RenderTexture::ActiveScope b(&inner);
            EXPECT_EQ(RenderTexture::active(), &inner);
        }
        EXPECT_EQ(RenderTexture::active(), &outer);
    }
    EXPECT_EQ(RenderTexture::active(), nullptr);

    auto doomed = std::make_unique<RenderTexture>(4, 4, 0);
    RenderTexture::SetActive(doomed.get());
    {
        RenderTexture::ActiveScope scope(&inner);
        // The scope has remembered this target as the one to restore. As it is destroyed first,
        // the scope must end on the screen and not on a dangling pointer.
        doomed.reset();
    }
    EXPECT_EQ(RenderTexture::active(), nullptr);
}

TEST_F(RenderTextureTest, FloatTargetsReadBackClamped) {
    RenderTexture rt(4, 4, 0, RenderTextureFormat::ARGBFloat);
    Fill(&rt, Color(2.0f, 0.5f, -1.0f, 1.0f));
    // 2.0 is cut to 255 and -1.0 to 0, while 0.5 * 255 = 127.5 rounds up to 128.
    EXPECT_EQ(ReadBack(&rt)[0], (Color32{255, 128, 0, 255}));
}

} // namespace bm::test
