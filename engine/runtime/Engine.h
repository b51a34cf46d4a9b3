#pragma once
// Engine: start-up, the frame loop and shut-down.
//
//   Engine::Init(config);            paths, prefs, input map, random seed
//   while (Engine::Step(dt)) {}      one frame per call
//   Engine::Shutdown();
//
// One frame, in order:
//   input → scene loads → fixed steps → Start → Update → routines → navigation → animation
//   → LateUpdate → render → end-of-frame routines → deferred destroys
// Engine modules (render, nav, audio ...) hook into the phases through FrameHooks (engine/core),
// so none of them depends on this loop, which sits above them all.

#include "engine/core/Status.h"

#include <cstdint>
#include <string>

namespace bm {

struct EngineConfig {
    std::string assetsDir;     // empty: Paths' default
    std::string dataDir;       // empty: Paths' default
    std::string configDir;     // empty: Paths' default
    bool headless = true;
    uint32_t seed = 0;         // without hasSeed: drawn at Init, then kept here (config().seed)
    bool hasSeed = false;
    // A recorded or replayed session: the wall clock follows the frame clock from
    // clockStartMs (milliseconds since 1970, UTC); otherwise it reads the system clock.
    bool replayable = false;
    int64_t clockStartMs = 0;
};

class Engine {
public:
    static Status Init(const EngineConfig& config);
    // Runs one frame of `unscaledDt` seconds. Returns false once a quit was requested.
    static bool Step(float unscaledDt);
    static void Shutdown();
    static bool IsInitialized();
    static const EngineConfig& config();

    static void RequestQuit();
    static bool QuitRequested();
};

} // namespace bm
