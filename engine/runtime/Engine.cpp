/*
 * Starts the engine, advances it one frame per call and shuts it down, with one process-wide
 * EngineState behind the static methods. Init() sets the paths before it resets and reloads the
 * modules that work on stored data. Step() updates the clocks, then input, then runs the phases in
 * a fixed order. A quit is only a flag: the frame in progress still runs to its end.
 */
#include "engine/runtime/Engine.h"

#include "engine/core/FrameHooks.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/core/World.h"
#include "engine/data/Paths.h"
#include "engine/data/Prefs.h"
#include "engine/data/Resources.h"
#include "engine/data/StorageReport.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <random>
#include <vector>

namespace bm {
namespace {

struct EngineState {
    bool initialized = false;
    bool quit = false;
    EngineConfig config;
};

// Built at first use, so config() and QuitRequested() can be called before Init().
EngineState& E() {
    static EngineState e;
    return e;
}

} // namespace

Status Engine::Init(const EngineConfig& config) {
    auto& e = E();
    if (e.initialized) return Status::Error("the engine is already running");
    e.config = config;
    if (!config.assetsDir.empty()) Paths::SetAssetsPath(config.assetsDir);
    if (!config.dataDir.empty()) Paths::SetPersistentDataPath(config.dataDir);
    if (!config.configDir.empty()) Paths::SetConfigPath(config.configDir);
    World::Reset();
    SceneManager::Reset();
    Input::Reset();
    Resources::ClearCache();
    Prefs::Reload();
    StorageReport::Reset();
    // The drawn seed is stored back into the config, so a run without a chosen seed can be
    // repeated from config().seed.
    if (!e.config.hasSeed) {
        e.config.seed = std::random_device{}();
        e.config.hasSeed = true;
    }
    Random::InitState(e.config.seed);
    if (config.replayable) WallClock::FollowFrames(config.clockStartMs);
    else WallClock::UseSystemClock();
    std::string map = Paths::Join(Paths::AssetsPath(), "input.json");
    // A failure here returns before initialized is set, so Init() may be called again but
    // Shutdown() would do nothing.
    if (auto s = Input::LoadButtonMap(map); !s) return Status::Error("cannot load the input map: " + s.message());
    // Drops a quit left over from an earlier run.
    e.quit = false;
    e.initialized = true;
    return Status::Ok();
}

bool Engine::Step(float unscaledDt) {
    auto& e = E();
    ++Time::frameCount;
    // With 0 as the first argument, max() turns a NaN step into 0 as well as a negative one.
    unscaledDt = std::max(0.0f, unscaledDt);
    Time::unscaledDeltaTime = unscaledDt;
    Time::unscaledTime += unscaledDt;
    // The cap comes before the scale: a step of 0.5 with maximumDeltaTime 0.1 and timeScale 2
    // gives 0.2, while unscaledTime still grows by 0.5.
    Time::deltaTime = std::min(unscaledDt, Time::maximumDeltaTime) * Time::timeScale;
    Time::time += Time::deltaTime;

    // Scripted input counts frames from 0.
    if (!Input::BeginFrame(Time::frameCount - 1)) e.quit = true;
    FrameHooks::Run(FramePhase::Input);
    SceneManager::Tick();
    World::RunFixedSteps([] { FrameHooks::Run(FramePhase::FixedStep); });
    World::RunStarts();
    World::RunUpdates();
    World::RunRoutines();
    FrameHooks::Run(FramePhase::Navigation);
    FrameHooks::Run(FramePhase::Animation);
    World::RunLateUpdates();
    FrameHooks::Run(FramePhase::Render);
    World::RunEndOfFrame();
    FrameHooks::Run(FramePhase::EndOfFrame);
    World::FlushDestroyed();
    return !e.quit;
}

void Engine::Shutdown() {
    auto& e = E();
    if (!e.initialized) return;
    // The world and its scenes are reset before the shutdown hooks run.
    World::Reset();
    SceneManager::Reset();
    FrameHooks::RunShutdown();
    Input::SetSource(nullptr);
    e.initialized = false;
}

bool Engine::IsInitialized() { return E().initialized; }
const EngineConfig& Engine::config() { return E().config; }
void Engine::RequestQuit() { E().quit = true; }
bool Engine::QuitRequested() { return E().quit; }

} // namespace bm
