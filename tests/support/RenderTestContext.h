#pragma once
// Shared GL set-up for render tests: one headless renderer per test process, on Mesa's
// surfaceless EGL platform (no X server needed), reading shaders from the source tree.
//
//   class BlitTest : public bm::test::RenderTest {};
//   TEST_F(BlitTest, ...) { auto rt = ...; }
//
// Each test starts with no active render target and leaves the temporary pool empty.

#include "engine/core/Color.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace bm {
class RenderTexture;
class Texture2D;
}

namespace bm::test {

// Initialises the renderer once (headless, 256 x 256 screen); fails the test if it cannot.
void EnsureRenderContext();

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

// A texture of one colour, uploaded.
std::shared_ptr<Texture2D> SolidTexture(int width, int height, const Color32& c);
// Reads every pixel of `target` (null: the screen).
std::vector<Color32> ReadBack(RenderTexture* target);
// Fills `target` with one colour.
void Fill(RenderTexture* target, const Color& c);

} // namespace bm::test
