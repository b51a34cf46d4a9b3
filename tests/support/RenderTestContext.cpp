/*
 * Shares one headless renderer between render tests and gives them helpers to make, fill and read
 * textures. Whichever test comes first starts the renderer; later ones find it running and only
 * reset the active target.
 */
#include "tests/support/RenderTestContext.h"

#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace bm::test {

void EnsureRenderContext() {
    if (Renderer::IsInitialized()) return;
    Status s = Renderer::Init({.headless = true, .width = 256, .height = 256, .assetsDir = BRUSHMONGER_SOURCE_ASSETS});
    ASSERT_TRUE(s.ok()) << s.message();
}

void RenderTest::SetUp() {
    EnsureRenderContext();
    RenderTexture::SetActive(nullptr);
}

void RenderTest::TearDown() {
    RenderTexture::SetActive(nullptr);
    RenderTexture::ClearTemporaryPool();
}

std::shared_ptr<Texture2D> SolidTexture(int width, int height, const Color32& c) {
    auto t = std::make_shared<Texture2D>(width, height);
    std::vector<Color32> px(static_cast<size_t>(width) * height, c);
    t->SetPixels32(px);
    t->Apply();
    return t;
}

// Pixels are read from the active target, so `target` is made active for the read and the caller's
// one is put back afterwards.
std::vector<Color32> ReadBack(RenderTexture* target) {
    RenderTexture* previous = RenderTexture::active();
    RenderTexture::SetActive(target);
    int w = target ? target->width() : Renderer::ScreenWidth();
    int h = target ? target->height() : Renderer::ScreenHeight();
    Texture2D t(w, h);
    t.ReadPixels({0, 0, w, h}, 0, 0);
    RenderTexture::SetActive(previous);
    return {t.GetPixels32().begin(), t.GetPixels32().end()};
}

void Fill(RenderTexture* target, const Color& c) {
    RenderTexture* previous = RenderTexture::active();
    RenderTexture::SetActive(target);
    // Clears the colour only; the active target is swapped in and restored as in ReadBack.
    Graphics::Clear(false, true, c);
    RenderTexture::SetActive(previous);
}

} // namespace bm::test
