#pragma once
// Engine: start-up, the frame loop and shut-down.
//
//   Engine::Init(config);            paths, prefs, input map, random seed
//   while (Engine::Step(dt)) {}      one frame per call
//   Engine::Shutdown();
//
// One frame, in order:
//   input → scene loads → fixed steps → Start → Update → routines → systems (nav, anim)
//   → LateUpdate → render → end-of-frame routines → deferred destroys
// Engine modules (render, nav, audio ...) hook into the phases with AddHook.

#include "engine/core/Status.h"

#include <cstdint>
#include <functional>
#include <string>

namespace bm {

struct EngineConfig {
    std::string assetsDir;     // empty: Paths' default
    std::string dataDir;       // empty: Paths' default
    std::string configDir;     // empty: Paths' default
    bool headless = true;
    uint32_t seed = 0;         // 0: random
    bool hasSeed = false;
};

enum class FramePhase {
    Input,        // after input events were applied
    FixedStep,    // after each fixed step's FixedUpdate calls
    Systems,      // after Update and routines, before LateUpdate
    Render,       // after LateUpdate
    EndOfFrame,   // after end-of-frame routines, before destroys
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

    using HookId = int;
    static HookId AddHook(FramePhase phase, std::function<void()> fn);
    static void RemoveHook(HookId id);
    // Called by Shutdown in reverse order of registration (modules release GPU/audio state).
    static void AddShutdownHook(std::function<void()> fn);
};

} // namespace bm
