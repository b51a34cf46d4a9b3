/*
 * Brings up the render context first, then checks that Renderer reports OpenGL ES 3 and a 256 x
 * 256 screen.
 */
#include "tests/support/RenderTestContext.h"

#include "engine/render/Renderer.h"

namespace bm::test {

TEST(RenderContextTest, HeadlessContextIsOpenGLES3) {
    EnsureRenderContext();
    EXPECT_NE(Renderer::Description().find("OpenGL ES 3"), std::string::npos) << Renderer::Description();
    EXPECT_EQ(Renderer::ScreenWidth(), 256);
    EXPECT_EQ(Renderer::ScreenHeight(), 256);
}

} // namespace bm::test
