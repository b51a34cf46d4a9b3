// A steady frame of the game headless: a scene from the assets, past its first seconds, where
// nothing is created or loaded any more. Each iteration is one Engine::Step and the wait for
// the GPU (so the drawing is in the time). Counters: heap allocations and bytes per frame made
// by our code on the main thread (global operator new is replaced in this program; the GL
// driver allocates with malloc and is not counted). The goal for a steady frame is 0.
//
// The "_hover" runs rest the mouse on the scene's first button, so hit testing finds something.
//
// BRUSHMONGER_ALLOC_TRACE=N prints the call stacks of the first N counted allocations, to
// find where a frame allocates (addresses resolve with addr2line -f -C -e <library>).

#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/scenes/GameApp.h"

#include <benchmark/benchmark.h>

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

namespace {

std::atomic<uint64_t> gAllocations{0};
std::atomic<uint64_t> gAllocatedBytes{0};
std::atomic<int> gTraceLeft{0};
thread_local bool tCounting = false;

void* CountedAlloc(std::size_t size, std::size_t align) {
    if (tCounting) {
        gAllocations.fetch_add(1, std::memory_order_relaxed);
        gAllocatedBytes.fetch_add(size, std::memory_order_relaxed);
        if (gTraceLeft.load(std::memory_order_relaxed) > 0) {
            gTraceLeft.fetch_sub(1, std::memory_order_relaxed);
            tCounting = false; // backtrace may allocate on its first call
            void* frames[24];
            int n = backtrace(frames, 24);
            std::fprintf(stderr, "-- allocation of %zu bytes:\n", size);
            backtrace_symbols_fd(frames, n, STDERR_FILENO);
            tCounting = true;
        }
    }
    if (size == 0) size = 1;
    void* p = align > alignof(std::max_align_t) ? std::aligned_alloc(align, (size + align - 1) / align * align) : std::malloc(size);
    return p;
}

// Not inlined into the operators delete, so the compiler does not pair new with free.
[[gnu::noinline]] void CountedFree(void* p) noexcept { std::free(p); }

// Counts while alive, on this thread only.
struct CountScope {
    CountScope() { tCounting = true; }
    ~CountScope() { tCounting = false; }
};

} // namespace

void* operator new(std::size_t size) {
    if (void* p = CountedAlloc(size, 0)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return CountedAlloc(size, 0); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return CountedAlloc(size, 0); }
void* operator new(std::size_t size, std::align_val_t align) {
    if (void* p = CountedAlloc(size, static_cast<std::size_t>(align))) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align) { return operator new(size, align); }
void operator delete(void* p) noexcept { CountedFree(p); }
void operator delete[](void* p) noexcept { CountedFree(p); }
void operator delete(void* p, std::size_t) noexcept { CountedFree(p); }
void operator delete[](void* p, std::size_t) noexcept { CountedFree(p); }
void operator delete(void* p, std::align_val_t) noexcept { CountedFree(p); }
void operator delete[](void* p, std::align_val_t) noexcept { CountedFree(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { CountedFree(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { CountedFree(p); }

namespace bm {
namespace {

constexpr float kFrameTime = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 300;

bool StartScene(const std::string& scene, std::string& error) {
    setenv("SDL_AUDIODRIVER", "dummy", 0); // no sound device needed
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "brushmonger-bench-frame";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "data");
    std::filesystem::create_directories(dir / "config");
    Status r = Renderer::Init({.headless = true, .width = 1280, .height = 720, .assetsDir = BRUSHMONGER_SOURCE_ASSETS});
    if (!r) {
        error = r.message();
        return false;
    }
    Renderer::HookIntoEngine();
    GameOptions o;
    o.engine.assetsDir = BRUSHMONGER_SOURCE_ASSETS;
    o.engine.dataDir = (dir / "data").string();
    o.engine.configDir = (dir / "config").string();
    o.engine.seed = 7;
    o.engine.hasSeed = true;
    o.startScene = scene;
    if (Status s = GameApp::Start(o); !s) {
        error = s.message();
        GameApp::Stop();
        return false;
    }
    return true;
}

// Moves the mouse to the middle of the first button (an overlay canvas: world is screen).
bool RestMouseOnAButton() {
    auto* button = FindObjectOfType<Button>();
    auto* rt = button ? dynamic_cast<RectTransform*>(button->transform()) : nullptr;
    if (!rt) return false;
    auto corners = rt->GetWorldCorners();
    InputEvent move;
    move.kind = InputEvent::Kind::PointerMove;
    move.position = glm::vec2(corners[0] + corners[2]) * 0.5f;
    Input::Apply(move);
    return true;
}

void BM_SteadyFrame(benchmark::State& state, const char* scene, bool hover) {
    std::string error;
    if (!StartScene(scene, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (int i = 0; i < kWarmUpFrames; ++i) Engine::Step(kFrameTime);
    if (hover) {
        if (!RestMouseOnAButton()) {
            GameApp::Stop();
            state.SkipWithError("no button to rest the mouse on");
            return;
        }
        for (int i = 0; i < kWarmUpFrames; ++i) Engine::Step(kFrameTime);
    }
    Graphics::Finish();
    if (const char* trace = std::getenv("BRUSHMONGER_ALLOC_TRACE")) gTraceLeft = std::atoi(trace);

    uint64_t allocations = 0, bytes = 0;
    for (auto _ : state) {
        uint64_t a0 = gAllocations.load(), b0 = gAllocatedBytes.load();
        {
            CountScope counting;
            Engine::Step(kFrameTime);
        }
        allocations += gAllocations.load() - a0;
        bytes += gAllocatedBytes.load() - b0;
        Graphics::Finish();
    }
    gTraceLeft = 0;
    EventSystem* events = EventSystem::current();
    state.counters["pointerOnUI"] = events && events->IsPointerOverUI() ? 1 : 0;
    GameApp::Stop();
    double frames = static_cast<double>(state.iterations());
    state.counters["allocsPerFrame"] = static_cast<double>(allocations) / frames;
    state.counters["bytesPerFrame"] = static_cast<double>(bytes) / frames;
}

BENCHMARK_CAPTURE(BM_SteadyFrame, render_test, "render_test", false)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(BM_SteadyFrame, navtest, "navtest", false)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(BM_SteadyFrame, uidemo, "uidemo", false)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(BM_SteadyFrame, uidemo_hover, "uidemo", true)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(BM_SteadyFrame, easel, "easel", false)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(BM_SteadyFrame, easel_hover, "easel", true)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
} // namespace bm
