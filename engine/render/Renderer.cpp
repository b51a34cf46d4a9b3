/*
 * Owns the GL context and runs the frame: cameras draw to the screen, overlays follow in order,
 * then a requested screenshot is taken and the buffers are swapped. The screen is either the
 * window's framebuffer or, when headless, a RenderTexture; UpdateScreen records which in
 * gl::Screen(), and the other code reads it from there. Init must succeed before frames do
 * anything, and Shutdown releases GPU resources while the context still exists. HookIntoEngine
 * ties drawing and presenting to the engine's frame phases, while RenderFrame does both directly.
 */
#include "engine/render/Renderer.h"

#include "engine/core/FrameHooks.h"
#include "engine/core/Log.h"
#include "engine/data/FileUtil.h"
#include "engine/render/Camera.h"
#include "engine/render/GLContext.h"
#include "engine/render/GLInternal.h"
#include "engine/render/Graphics.h"
#include "engine/core/LayerMask.h"
#include "engine/data/LayerNames.h"
#include "engine/render/Mesh.h"
#include "engine/render/PostProcess.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace bm {

namespace {

struct Overlay {
    Renderer::OverlayId id;
    int order;
    std::function<void()> draw;
};

struct RendererState {
    GLContext context;
    bool initialized = false;
    std::unique_ptr<RenderTexture> headlessScreen;
    std::vector<std::shared_ptr<Overlay>> overlays; // by order, then as added
    // Reused by each frame's draw, so a steady frame does not allocate.
    std::vector<Camera*> cameras;
    // A copy of the overlay list for the frame in progress. Its shared pointers keep an overlay's
    // function alive even if it removes itself while running.
    std::vector<std::shared_ptr<Overlay>> drawing;
    Renderer::OverlayId nextOverlayId = 0;
    // Set while a screenshot is waiting for the next PresentFrame.
    std::optional<std::string> screenshotPath;
    Status screenshotStatus = Status::Ok();
    bool hooked = false;
};
RendererState& R() {
    static RendererState r;
    return r;
}

constexpr int IdleTemporaryFrames = 15;

// Refreshes the size and framebuffer of the screen, since a window can change size between frames
// and a headless target may have been recreated. A window with zero width or height counts as
// unavailable.
void UpdateScreen() {
    RendererState& r = R();
    gl::ScreenFramebuffer& s = gl::Screen();
    if (r.headlessScreen) {
        s.fbo = r.headlessScreen->Framebuffer();
        s.width = r.headlessScreen->width();
        s.height = r.headlessScreen->height();
        s.available = s.fbo != 0;
    } else {
        s.fbo = 0;
        r.context.DrawableSize(s.width, s.height);
        s.available = r.context.IsValid() && s.width > 0 && s.height > 0;
    }
}

} // namespace

// Can be called again after a failure or a Shutdown, but not while initialised. A faulty
// layers.json is logged and does not stop the start.
Status Renderer::Init(const RendererConfig& config) {
    RendererState& r = R();
    if (r.initialized) return Status::Error("the renderer is already initialised");
    Status made = config.headless ? r.context.InitHeadless() : r.context.InitWindowed(config.sdlWindow, config.vsync);
    if (!made) return Status::Error("cannot create the OpenGL ES 3.0 context: " + made.message());
    // Set this early because Shutdown returns at once when it is false, and the headless failure
    // below relies on Shutdown to clean up.
    r.initialized = true;
    // Comes before any GPU object is made here, because a RenderTexture stores the current
    // generation when created and counts as lost once it differs.
    gl::BeginContextGeneration();
    std::string assets = config.assetsDir.empty() ? "assets" : config.assetsDir;
    Shader::SetSearchPath(assets + "/shaders");
    RenderAssets::SetAssetsDir(assets);
    if (std::string layers = assets + "/layers.json"; FileExists(layers))
        if (Status s = LoadLayerNames(layers); !s) Log::Error("Layers: {}", s.message());
    if (config.headless) {
        r.headlessScreen = std::make_unique<RenderTexture>(RenderTextureDescriptor{
            .width = std::max(config.width, 1), .height = std::max(config.height, 1), .depthBits = 24});
        if (!r.headlessScreen->Create()) {
            Shutdown();
            return Status::Error(fmt::format("cannot create the {} x {} offscreen screen", config.width, config.height));
        }
    }
    UpdateScreen();
    Log::Info("Renderer: {} ({}, screen {} x {})", r.context.Description(), config.headless ? "headless" : "windowed",
              ScreenWidth(), ScreenHeight());
    return Status::Ok();
}

// The releases and the reset of headlessScreen come before context.Destroy, as deleting GL objects
// needs a live context. Overlays are kept and draw again after another Init.
void Renderer::Shutdown() {
    RendererState& r = R();
    if (!r.initialized) return;
    RenderTexture::SetActive(nullptr);
    RenderTexture::ClearTemporaryPool();
    Graphics::ReleaseResources();
    PostProcess::ReleaseResources();
    RenderAssets::ClearCache();
    Shader::ClearCache();
    Texture2D::ReleaseSharedTextures();
    for (PrimitiveType t : {PrimitiveType::Cube, PrimitiveType::Plane, PrimitiveType::Quad, PrimitiveType::Cylinder,
                            PrimitiveType::Capsule, PrimitiveType::Sphere})
        Mesh::GetPrimitive(t)->ReleaseGpu();
    r.headlessScreen.reset();
    r.screenshotPath.reset();
    r.context.Destroy();
    gl::Screen() = {};
    r.initialized = false;
}

bool Renderer::IsInitialized() { return R().initialized; }
bool Renderer::IsHeadless() { return R().context.IsHeadless(); }
bool Renderer::HasVsync() { return R().context.HasVsync(); }
std::string Renderer::Description() { return R().context.Description(); }

// The hooks test IsInitialized, so they can be registered before Init. The hooked flag prevents a
// second set, which would draw each frame twice.
void Renderer::HookIntoEngine() {
    RendererState& r = R();
    if (r.hooked) return;
    r.hooked = true;
    FrameHooks::AddHook(FramePhase::Render, [] {
        if (IsInitialized()) DrawFrame();
    });
    FrameHooks::AddHook(FramePhase::EndOfFrame, [] {
        if (IsInitialized()) PresentFrame();
    });
    FrameHooks::AddShutdownHook([] {
        Shutdown();
        R().hooked = false;
    });
}

// Gives the size from the last UpdateScreen, so a window resized since then is seen at the next
// frame.
int Renderer::ScreenWidth() { return gl::Screen().width; }
int Renderer::ScreenHeight() { return gl::Screen().height; }

void Renderer::SetScreenSize(int width, int height) {
    RendererState& r = R();
    if (!r.headlessScreen) {
        Log::Warning("Renderer::SetScreenSize: the windowed screen follows its window");
        return;
    }
    // Resize drops the old storage; creating the new one and updating the screen here makes
    // ScreenWidth and ScreenHeight correct at once.
    r.headlessScreen->Resize(width, height);
    r.headlessScreen->Create();
    UpdateScreen();
}

void Renderer::RenderFrame() {
    DrawFrame();
    PresentFrame();
}

void Renderer::DrawFrame() {
    RendererState& r = R();
    if (!r.initialized) return;
    UpdateScreen();
    RenderTexture::SetActive(nullptr);
    Graphics::Clear(true, true, Color::Black());
    Camera::GetAllCameras(r.cameras);
    for (Camera* camera : r.cameras) camera->Render();

    // The overlays as they are now: one may add or remove overlays while it draws.
    r.drawing.assign(r.overlays.begin(), r.overlays.end());
    // The active target is reset for each overlay because the one before may have left another
    // target active. An overlay added meanwhile waits for the next frame, and one removed still
    // draws in this one.
    for (const auto& o : r.drawing) {
        RenderTexture::SetActive(nullptr);
        o->draw();
    }
    // Lets go of removed overlays now, while the vector keeps its capacity for the next frame.
    r.drawing.clear();
    RenderTexture::SetActive(nullptr);
}

void Renderer::PresentFrame() {
    RendererState& r = R();
    if (!r.initialized) return;
    if (r.screenshotPath) {
        std::string path = *r.screenshotPath;
        // The request is cleared before writing, so a failure is reported once and not retried on
        // every frame.
        r.screenshotPath.reset();
        r.screenshotStatus = WriteScreenshot(path);
        if (r.screenshotStatus) Log::Info("Screenshot written to {}", path);
        else Log::Error("Screenshot {} failed: {}", path, r.screenshotStatus.message());
    }
    // The screenshot has to be read before this, as the back buffer's contents are undefined after
    // a swap.
    r.context.Swap();
    RenderTexture::ReleaseIdleTemporaries(IdleTemporaryFrames);
}

// upper_bound finds the place after all equal orders: with orders 0, 10, 10, a new 10 goes last
// and a new 5 goes second. The first id given out is 1.
Renderer::OverlayId Renderer::AddOverlay(int order, std::function<void()> draw) {
    RendererState& r = R();
    OverlayId id = ++r.nextOverlayId;
    auto at = std::upper_bound(r.overlays.begin(), r.overlays.end(), order,
                               [](int o, const std::shared_ptr<Overlay>& other) { return o < other->order; });
    r.overlays.insert(at, std::make_shared<Overlay>(Overlay{id, order, std::move(draw)}));
    return id;
}

void Renderer::RemoveOverlay(OverlayId id) {
    std::erase_if(R().overlays, [id](const std::shared_ptr<Overlay>& o) { return o->id == id; });
}

// Returns null if the screen is unavailable or cannot be read. It reads what has been drawn so
// far, so it belongs after drawing and before the swap.
std::shared_ptr<Texture2D> Renderer::CaptureScreen() {
    UpdateScreen();
    const gl::ScreenFramebuffer& s = gl::Screen();
    if (!s.available) return nullptr;
    auto shot = std::make_shared<Texture2D>(s.width, s.height);
    if (!shot->ReadFrom(nullptr, {0, 0, s.width, s.height}, false)) return nullptr;
    // The screen has no meaningful alpha: store it opaque.
    std::vector<Color32> px(shot->GetPixels32().begin(), shot->GetPixels32().end());
    for (Color32& c : px) c.a = 255;
    shot->SetPixels32(px);
    return shot;
}

Status Renderer::WriteScreenshot(const std::string& path) {
    auto shot = CaptureScreen();
    if (!shot) return Status::Error("there is no screen to capture");
    Result<std::vector<uint8_t>> png = shot->EncodeToPNG();
    if (!png) return png.status();
    return WriteFileAtomic(path, png->data(), png->size());
}

// A second request before the next PresentFrame replaces the first. The status reads Ok while
// waiting, so ScreenshotPending must be false before LastScreenshotStatus tells the outcome.
void Renderer::RequestScreenshot(const std::string& path) {
    R().screenshotPath = path;
    R().screenshotStatus = Status::Ok();
}

const Status& Renderer::LastScreenshotStatus() { return R().screenshotStatus; }
bool Renderer::ScreenshotPending() { return R().screenshotPath.has_value(); }

} // namespace bm
