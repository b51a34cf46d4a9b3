/*
 * Creates an OpenGL ES 3 context, either on EGL without a surface or on an SDL window, ends frames
 * on it and tears it down. Both Init functions call Destroy first, so one object can be
 * initialised again, and they set valid_ only once the context is current. From then on the stored
 * handles decide the path: Swap presents if there is an SDL window and otherwise paces frames with
 * a fence. The gl helpers keep a context counter and the list of errors already logged.
 */
#include "engine/render/GLContext.h"

#include "engine/core/Log.h"
#include "engine/render/GLInternal.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <SDL.h>

#include <mutex>
#include <set>
#include <utility>

namespace bm {

namespace gl {
namespace {
unsigned generation = 0;
}
unsigned ContextGeneration() { return generation; }
void BeginContextGeneration() { ++generation; }

bool CheckError(const char* what) {
    GLenum err = glGetError();
    if (err == GL_NO_ERROR) return true;
    static std::mutex mutex;
    static std::set<std::pair<const char*, GLenum>> reported;
    std::lock_guard lock(mutex);
    // The set compares the address of `what`, not its text, so a string literal is logged once for
    // each error code.
    if (reported.insert({what, err}).second) Log::Error("GL error 0x{:04x} in {}", err, what);
    // GL can hold several error flags and returns one per call; draining the rest keeps them from
    // being blamed on a later call site.
    while (glGetError() != GL_NO_ERROR) {}
    return false;
}
} // namespace gl

namespace {
std::string EglErrorText() { return fmt::format("EGL error 0x{:04x}", eglGetError()); }
} // namespace

GLContext::~GLContext() { Destroy(); }

Status GLContext::InitHeadless() {
    Destroy();
    EGLDisplay display = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY)
        return Status::Error("eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA) failed: " + EglErrorText());
    EGLint major = 0, minor = 0;
    if (!eglInitialize(display, &major, &minor)) return Status::Error("eglInitialize failed: " + EglErrorText());
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        eglTerminate(display);
        return Status::Error("eglBindAPI(EGL_OPENGL_ES_API) failed: " + EglErrorText());
    }
    // EGL_SURFACE_TYPE defaults to EGL_WINDOW_BIT; 0 asks for no kind of surface, as the context
    // is made current without one.
    const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_SURFACE_TYPE, 0, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (!eglChooseConfig(display, configAttribs, &config, 1, &count) || count == 0) {
        eglTerminate(display);
        return Status::Error("eglChooseConfig found no OpenGL ES 3 configuration: " + EglErrorText());
    }
    const EGLint contextAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttribs);
    if (context == EGL_NO_CONTEXT) {
        eglTerminate(display);
        return Status::Error("eglCreateContext (OpenGL ES 3.0) failed: " + EglErrorText());
    }
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        eglDestroyContext(display, context);
        eglTerminate(display);
        return Status::Error("eglMakeCurrent without a surface failed: " + EglErrorText());
    }
    // The handles are stored only after the last step has succeeded, so Destroy knows nothing of a
    // half-made context and the failing branches above release display and context themselves.
    eglDisplay_ = display;
    eglContext_ = context;
    headless_ = true;
    valid_ = true;
    return Status::Ok();
}

Status GLContext::InitWindowed(void* sdlWindow, bool vsync) {
    Destroy();
    if (!sdlWindow) return Status::Error("no SDL window to create the GL context on");
    auto* window = static_cast<SDL_Window*>(sdlWindow);
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) return Status::Error(std::string("SDL_GL_CreateContext (OpenGL ES 3.0) failed: ") + SDL_GetError());
    if (SDL_GL_MakeCurrent(window, context) != 0) {
        // Copied before the context is deleted, as later SDL calls may overwrite the error text.
        std::string err = SDL_GetError();
        SDL_GL_DeleteContext(context);
        return Status::Error("SDL_GL_MakeCurrent failed: " + err);
    }
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (!version || std::string_view(version).find("OpenGL ES 3") == std::string_view::npos) {
        std::string got = version ? version : "none";
        SDL_GL_DeleteContext(context);
        return Status::Error("the window's GL context is not OpenGL ES 3 (got " + got + ")");
    }
    // SDL returns 0 on success. The second test keeps vsync_ false when interval 0 was asked for
    // and taken.
    vsync_ = SDL_GL_SetSwapInterval(vsync ? 1 : 0) == 0 && vsync;
    if (vsync && !vsync_) {
        Log::Warning("vsync unavailable ({}); running without it", SDL_GetError());
        SDL_GL_SetSwapInterval(0);
    }
    sdlWindow_ = window;
    sdlContext_ = context;
    headless_ = false;
    valid_ = true;
    return Status::Ok();
}

void GLContext::Destroy() {
    // The fence goes first, while its context still exists. Handles that are null are skipped, so
    // a second call does nothing.
    if (frameFence_) {
        glDeleteSync(static_cast<GLsync>(frameFence_));
        frameFence_ = nullptr;
    }
    if (eglContext_) {
        // EGL puts off destroying a context that is still current, so it is released first.
        eglMakeCurrent(eglDisplay_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(eglDisplay_, eglContext_);
        eglTerminate(eglDisplay_);
    }
    if (sdlContext_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(sdlContext_));
    eglDisplay_ = eglContext_ = sdlWindow_ = sdlContext_ = nullptr;
    valid_ = false;
    vsync_ = false;
}

void GLContext::Swap() {
    if (sdlWindow_) {
        SDL_GL_SwapWindow(static_cast<SDL_Window*>(sdlWindow_));
        return;
    }
    if (!valid_) return;
    GLsync previous = static_cast<GLsync>(frameFence_);
    frameFence_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    // Submits the new fence to the GPU. The wait below passes no flush flag, so a fence left in
    // the queue might never signal.
    glFlush();
    // The first frame has no earlier fence and does not wait; frame 3 waits for the fence of frame
    // 2.
    if (previous) {
        glClientWaitSync(previous, 0, GL_TIMEOUT_IGNORED);
        glDeleteSync(previous);
    }
}

void GLContext::DrawableSize(int& width, int& height) const {
    width = height = 0;
    if (sdlWindow_) SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(sdlWindow_), &width, &height);
}

std::string GLContext::Description() const {
    if (!valid_) return "no GL context";
    auto str = [](GLenum name) {
        const char* s = reinterpret_cast<const char*>(glGetString(name));
        // glGetString can return null, from which a std::string must not be built.
        return std::string(s ? s : "?");
    };
    return str(GL_RENDERER) + " | " + str(GL_VERSION);
}

} // namespace bm
