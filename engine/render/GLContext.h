#pragma once
// GLContext: creates and owns the one OpenGL ES 3.0 context of the process.
//
//   Headless   EGL on Mesa's surfaceless platform: no window, no X server; all drawing
//              goes into framebuffer objects.
//   Windowed   a GLES 3 context on an SDL2 window created with SDL_WINDOW_OPENGL and
//              SDL's GLES 3.0 attributes set beforehand (engine/platform/Window does both).
//
// Failures return a Status naming the step that failed ("eglInitialize failed: ...").
// Main thread only.

#include "engine/core/Status.h"

#include <string>

namespace bm {

class GLContext {
public:
    GLContext() = default;
    ~GLContext();
    GLContext(const GLContext&) = delete;
    GLContext& operator=(const GLContext&) = delete;

    [[nodiscard]] Status InitHeadless();
    // `sdlWindow` is an SDL_Window*. vsync: swap interval 1 (falls back to 0 with a warning).
    [[nodiscard]] Status InitWindowed(void* sdlWindow, bool vsync);
    void Destroy();

    bool IsValid() const { return valid_; }
    bool IsHeadless() const { return headless_; }
    // True when swaps wait for the display (a windowed context whose swap interval 1 was taken).
    bool HasVsync() const { return vsync_; }
    // Ends a frame. Windowed: presents the back buffer. Headless: nothing waits for the GPU,
    // so a fence ends each frame and the next one waits for the fence of the frame before;
    // at most two frames of drawing are queued, however fast frames are made.
    void Swap();
    // Drawable size in pixels of the window (0, 0 headless).
    void DrawableSize(int& width, int& height) const;

    // GL_RENDERER and GL_VERSION of the current context, e.g. "llvmpipe (LLVM 15.0.6, 256 bits) | OpenGL ES 3.2 Mesa 22.3.6".
    std::string Description() const;

private:
    bool valid_ = false;
    bool headless_ = true;
    bool vsync_ = false;
    void* eglDisplay_ = nullptr;
    void* eglContext_ = nullptr;
    void* sdlWindow_ = nullptr;
    void* sdlContext_ = nullptr;
    void* frameFence_ = nullptr; // GLsync of the last headless frame
};

} // namespace bm
