/*
 * Renders whole frames through the static Renderer and judges them by the pixels, files and pool
 * counts they leave behind. Overlays are callbacks that run inside RenderFrame in rising order.
 * The tests remove them once their frame is drawn, because the callbacks capture test locals by
 * reference. The last test tears the graphics context down and checks that objects made before it
 * can still be drawn with afterwards.
 */
#include "tests/support/RenderTestContext.h"
#include "tests/support/TestGame.h"

#include "engine/data/FileUtil.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

#include <glm/gtc/matrix_transform.hpp>

namespace bm::test {

using RendererTest = RenderTest;

TEST_F(RendererTest, OverlaysDrawOverTheFrameInOrder) {
    std::vector<int> calls;
    auto red = SolidTexture(1, 1, {255, 0, 0, 255});
    auto blue = SolidTexture(1, 1, {0, 0, 255, 255});
    // Added out of order: the lower order draws first, so blue ends on top where both draw.
    Renderer::OverlayId top = Renderer::AddOverlay(10, [&] {
        calls.push_back(10);
        Graphics::DrawTexture({0, 0, 64, 64}, blue.get());
    });
    Renderer::OverlayId bottom = Renderer::AddOverlay(1, [&] {
        calls.push_back(1);
        // No active render texture means that the overlay draws to the screen, which is what
        // CaptureScreen reads below.
        EXPECT_EQ(RenderTexture::active(), nullptr);
        Graphics::DrawTexture({0, 0, 128, 128}, red.get());
    });
    Renderer::RenderFrame();
    EXPECT_EQ(calls, (std::vector<int>{1, 10}));
    auto shot = Renderer::CaptureScreen();
    ASSERT_TRUE(shot);
    // Pixel (10, 10) lies in both squares, so the later blue one wins. (100, 100) is only inside
    // the 128-wide red square, and (200, 200) is outside both and keeps the black clear colour.
    EXPECT_EQ(shot->GetPixel(10, 10), Color(0, 0, 1, 1));
    EXPECT_EQ(shot->GetPixel(100, 100), Color(1, 0, 0, 1));
    EXPECT_EQ(shot->GetPixel(200, 200), Color(0, 0, 0, 1));

    Renderer::RemoveOverlay(top);
    Renderer::RemoveOverlay(bottom);
    calls.clear();
    Renderer::RenderFrame();
    EXPECT_TRUE(calls.empty());
}

TEST_F(RendererTest, RequestedScreenshotIsWrittenWithTheNextFrame) {
    TempDir dir;
    std::string path = dir.str() + "/frame.png";
    auto green = SolidTexture(1, 1, {0, 255, 0, 255});
    Renderer::OverlayId id = Renderer::AddOverlay(0, [&] { Graphics::DrawTexture({0, 0, 256, 256}, green.get()); });
    // The request only stays pending here. RenderFrame writes the file after the overlays have
    // drawn, so the green fill is in it.
    Renderer::RequestScreenshot(path);
    EXPECT_TRUE(Renderer::ScreenshotPending());
    Renderer::RenderFrame();
    Renderer::RemoveOverlay(id);
    EXPECT_FALSE(Renderer::ScreenshotPending());
    EXPECT_TRUE(Renderer::LastScreenshotStatus().ok());
    Result<std::vector<uint8_t>> bytes = ReadBinaryFile(path);
    ASSERT_TRUE(bytes.ok());
    Texture2D back(1, 1);
    ASSERT_TRUE(back.LoadImage(*bytes).ok());
    EXPECT_EQ(back.width(), 256);
    EXPECT_EQ(back.GetPixel(128, 128), Color(0, 1, 0, 1));

    Renderer::RequestScreenshot(path + "/x.png"); // under a file: cannot be written
    Renderer::RenderFrame();
    // The status belongs to the latest attempt, so this failure replaces the earlier success.
    EXPECT_FALSE(Renderer::LastScreenshotStatus().ok());
}

TEST_F(RendererTest, FramesFreeTemporariesNobodyUses) {
    RenderTexture::ReleaseTemporary(RenderTexture::GetTemporary(32, 32));
    auto held = RenderTexture::GetTemporary(16, 16);
    for (int i = 0; i < 20; ++i) Renderer::RenderFrame();
    // The count includes textures that are handed out, so the held 16 x 16 one still counts, while
    // the idle 32 x 32 one has gone within the 20 frames.
    EXPECT_EQ(RenderTexture::TemporaryPoolSize(), 1); // only the one still in use
    RenderTexture::ReleaseTemporary(held);
}

TEST_F(RendererTest, GpuObjectsOfALostContextAreMadeAgain) {
    auto tex = SolidTexture(4, 4, {0, 255, 0, 255});
    RenderTexture target(4, 4, 0);
    Graphics::Blit(tex.get(), &target);
    ASSERT_TRUE(target.IsCreated());
    auto mesh = Mesh::CreatePrimitive(PrimitiveType::Quad);
    auto unlit = Material::Create("Unlit/Texture");
    unlit->SetMainTexture(tex);

    // A new context (as after the platform dropped the old one): everything GPU-side is gone.
    Renderer::Shutdown();
    EnsureRenderContext();
    EXPECT_FALSE(target.IsCreated());

    // The texture is uploaded again from its CPU pixels, the mesh from its arrays, and the
    // material finds its shader again.
    Graphics::Blit(tex.get(), &target);
    EXPECT_EQ(ReadBack(&target), std::vector<Color32>(16, Color32{0, 255, 0, 255}));
    RenderTexture::SetActive(&target);
    // The Blit above already left the target green. Clearing it to black means that green at index
    // 5 (column 1, row 1 of 4) can only come from the mesh.
    Graphics::Clear(true, true, Color::Black());
    Graphics::SetViewProjection(glm::mat4(1.0f), glm::mat4(1.0f));
    Graphics::DrawMeshNow(*mesh, glm::scale(glm::mat4(1.0f), glm::vec3(2.0f)), *unlit, 0);
    EXPECT_EQ(ReadBack(&target)[5], (Color32{0, 255, 0, 255}));
}

} // namespace bm::test
