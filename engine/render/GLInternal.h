#pragma once
// Internal to engine/render: the GL ES 3.0 headers and small helpers shared by the
// render sources. Nothing outside engine/render includes this file.

#include <GLES3/gl3.h>

namespace bm::gl {

// Counts GL contexts made by this process. GPU objects remember the generation they were
// made in; objects of an older context are gone (context loss, renderer restart) and are
// made again instead of being used or deleted.
unsigned ContextGeneration();
void BeginContextGeneration();

// Logs (once per distinct call site and code) any pending GL error with `what` as context.
// Returns true if there was none.
bool CheckError(const char* what);

} // namespace bm::gl

namespace bm {
class RenderTexture;
}

namespace bm::gl {

// The framebuffer that stands for "the screen" (RenderTexture::active == null): the
// window's default framebuffer, or the renderer's offscreen one when headless.
struct ScreenFramebuffer {
    unsigned fbo = 0;
    int width = 0;
    int height = 0;
    bool available = false;
};
ScreenFramebuffer& Screen();

// What a draw or read-back goes into.
struct TargetInfo {
    unsigned fbo = 0;
    int width = 0;
    int height = 0;
    bool isFloat = false;
    bool valid = false;
};
// Binds `target` (creating it on the GPU if needed) or the screen when null, as GL_FRAMEBUFFER.
TargetInfo BindTarget(RenderTexture* target);

} // namespace bm::gl
