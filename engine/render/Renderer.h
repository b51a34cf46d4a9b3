#pragma once
// Renderer: owns the GL context and the screen, and draws each frame.
//
//   Renderer::Init({.headless = true, .width = 1280, .height = 720, .assetsDir = dir});
//   Renderer::HookIntoEngine();          // draws in FramePhase::Render, presents in FramePhase::EndOfFrame,
//                                        // shuts down with the engine
//   ... Engine::Step(dt) ...
//
// Windowed: Init with the SDL window (engine/platform/Window creates it for GLES 3); the
// screen is the window's drawable area and follows its size (high-DPI aware). Headless: the screen is an offscreen framebuffer
// of the configured size. Init fails with a message naming the step that failed.
//
// A frame: every enabled camera by ascending depth (cameras with a target texture draw into
// it, the others onto the screen), then the overlays by order (the UI draws here). After the
// end-of-frame routines (which may still read or draw on the screen) a pending screenshot is
// written and the frame is presented. Main thread only.

#include "engine/core/Status.h"

#include <functional>
#include <memory>
#include <string>

namespace bm {

class Texture2D;

struct RendererConfig {
    bool headless = true;
    void* sdlWindow = nullptr; // SDL_Window*, windowed only
    int width = 1280;          // headless screen size in pixels
    int height = 720;
    bool vsync = true;
    std::string assetsDir;     // shaders are read from <assetsDir>/shaders
};

class Renderer {
public:
    [[nodiscard]] static Status Init(const RendererConfig& config);
    static void Shutdown();
    static bool IsInitialized();
    static bool IsHeadless();
    // True when presenting a frame waits for the display; otherwise the caller paces its frames.
    static bool HasVsync();
    // The GL renderer and version strings of the context.
    static std::string Description();

    // Adds the per-frame draw to FramePhase::Render and Shutdown to the engine's shut-down.
    static void HookIntoEngine();

    static int ScreenWidth();
    static int ScreenHeight();
    // Headless only: resizes the offscreen screen.
    static void SetScreenSize(int width, int height);

    // The two halves of a frame (see above), and both in turn (tests, tools).
    static void DrawFrame();
    static void PresentFrame();
    static void RenderFrame();

    using OverlayId = int;
    // Drawn after the cameras with the screen active, lower `order` first. Overlays stay
    // registered (also across Shutdown and a new Init) until removed.
    static OverlayId AddOverlay(int order, std::function<void()> draw);
    static void RemoveOverlay(OverlayId id);

    // The screen's current pixels (what the last frame drew, before it is presented).
    static std::shared_ptr<Texture2D> CaptureScreen();
    // Writes the screen as a PNG file now.
    [[nodiscard]] static Status WriteScreenshot(const std::string& path);
    // Writes the screen to `path` when the next frame is presented (logged on failure).
    static void RequestScreenshot(const std::string& path);
    // Status of the last requested screenshot once written; Ok while none is pending.
    static const Status& LastScreenshotStatus();
    static bool ScreenshotPending();
};

} // namespace bm
