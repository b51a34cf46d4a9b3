/*
 * Boots the real game into its own temporary folder and drives it from a test one frame at a time.
 * The constructor prepares files and options, starts the game, then hands a scripted input source
 * to Input and keeps a plain pointer to it. Input methods queue events stamped with the current
 * frame count, so they do nothing until a later step runs that frame. Engine, Input, Time and
 * AudioSystem are process-wide state, which is why the destructor stops the game and resets audio
 * capture.
 */
#include "tests/support/TestGame.h"
#include "tests/support/InputEvents.h"

#include "engine/audio/AudioSystem.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/TapTarget.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "game/scenes/GameApp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace bm::test {

TempDir::TempDir() {
    // mkdtemp overwrites the trailing XXXXXX in place, so the template must be a mutable string.
    std::string tmpl = (std::filesystem::temp_directory_path() / "brushmonger-test-XXXXXX").string();
    char* made = ::mkdtemp(tmpl.data());
    path_ = made ? std::filesystem::path(made) : std::filesystem::temp_directory_path();
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

TestGame::TestGame(TestGameOptions options) : options_(std::move(options)) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "brushmonger-game-XXXXXX").string();
    char* made = ::mkdtemp(tmpl.data());
    root_ = made ? std::filesystem::path(made) : std::filesystem::temp_directory_path() / "brushmonger-game";
    dataDir_ = root_ / "data";
    std::filesystem::create_directories(dataDir_);
    std::filesystem::create_directories(root_ / "config");
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // the game starts below.
    if (!options_.prefs.empty()) std::ofstream(root_ / "config" / "prefs.json") << options_.prefs;
    AudioSystem::capture = options_.captureAudio;

    GameOptions go;
    go.engine.assetsDir = options_.assetsDir.empty() ? std::string(BRUSHMONGER_SOURCE_ASSETS) : options_.assetsDir;
    go.engine.dataDir = dataDir_.string();
    go.engine.configDir = (root_ / "config").string();
    go.engine.headless = true;
    go.engine.seed = options_.seed;
    go.engine.hasSeed = true;
    go.startScene = options_.startScene;
    go.engine.replayable = !options_.recordInput.empty();
    go.engine.clockStartMs = options_.clockStartMs;
    Status s = GameApp::Start(go);
    // A failed boot does not throw; tests must check booted() before relying on the game.
    booted_ = s.ok();
    bootError_ = s.message();
    auto script = std::make_unique<ScriptedInput>();
    // Taken before the move, because the unique_ptr is null afterwards while the object itself
    // stays at the same address.
    script_ = script.get();
    if (options_.recordInput.empty()) {
        Input::SetSource(std::move(script));
        return;
    }
    // The session repeats the seed, scene and clock the game was booted with, so a replay can
    // start from the same state.
    ScriptedInput::Session session{.seed = options_.seed, .width = 1280, .height = 720, .scene = options_.startScene, .clockMs = options_.clockStartMs};
    auto recorder = InputRecorder::Open(options_.recordInput, session, std::move(script));
    if (!recorder) {
        booted_ = false;
        bootError_ = recorder.message();
        return;
    }
    recorder_ = recorder->get();
    Input::SetSource(std::move(recorder).value());
}

Status TestGame::FinishRecording() {
    if (!recorder_) return Status::Error("the game is not recording");
    return recorder_->Finish(Time::frameCount);
}

// Looked up afresh before each step, so a frameTime function sees the number of the frame about to
// run.
float TestGame::FrameTime() const { return options_.frameTime ? options_.frameTime(Time::frameCount) : options_.dt; }

TestGame::~TestGame() {
    GameApp::Stop();
    AudioSystem::capture = false;
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
}

void TestGame::Step(int frames) {
    for (int i = 0; i < frames; ++i) Engine::Step(FrameTime());
}

void TestGame::StepSeconds(float seconds) {
    // The microsecond of slack absorbs rounding in the summed frame times: 0.5 seconds at 1/60
    // takes 30 frames, not a 31st for a tiny shortfall. Zero seconds runs none.
    double until = Time::unscaledTime + seconds - 1e-6;
    while (Time::unscaledTime < until) Engine::Step(FrameTime());
}

bool TestGame::LoadScene(const std::string& name) { return SceneManager::LoadScene(name); }

void TestGame::Queue(InputEvent e) { script_->Add(Time::frameCount, std::move(e)); }

void TestGame::Press(float x, float y) {
    pointer_ = {x, y};
    Queue(MakeEvent(InputEvent::Kind::MouseDown, pointer_));
}

void TestGame::MoveTo(float x, float y) {
    pointer_ = {x, y};
    Queue(MakeEvent(InputEvent::Kind::PointerMove, pointer_));
}

void TestGame::DragTo(float x, float y, int steps) {
    // The start is copied because MoveTo overwrites pointer_. From (100, 100) to (200, 100) in 4
    // steps, x goes 125, 150, 175, 200. With steps of zero or less nothing moves.
    glm::vec2 from = pointer_, to{x, y};
    for (int i = 1; i <= steps; ++i) {
        glm::vec2 p = from + (to - from) * (float(i) / float(steps));
        MoveTo(p.x, p.y);
        Step();
    }
}

void TestGame::Release() { Queue(MakeEvent(InputEvent::Kind::MouseUp, pointer_)); }

// The target is resolved before anything is queued, so an error leaves the pointer and frame count
// unchanged. The step between press and release puts them in separate frames.
Status TestGame::Tap(const std::string& path) {
    auto point = TapTarget::Resolve(path, 0);
    if (!point) return point.status();
    Press(point->x, point->y);
    Step();
    Release();
    Step();
    return Status::Ok();
}

// Touches are told apart by id and leave pointer_ alone, so they do not shift where Release lifts
// the mouse.
void TestGame::TouchDown(int id, float x, float y) {
    Queue(MakeEvent(InputEvent::Kind::TouchDown, {x, y}, id));
}
void TestGame::TouchMove(int id, float x, float y) {
    Queue(MakeEvent(InputEvent::Kind::TouchMove, {x, y}, id));
}
void TestGame::TouchUp(int id, float x, float y) {
    Queue(MakeEvent(InputEvent::Kind::TouchUp, {x, y}, id));
}
void TestGame::KeyDown(const std::string& name) { Queue(MakeEvent(InputEvent::Kind::KeyDown, {}, 0, name)); }
void TestGame::KeyUp(const std::string& name) { Queue(MakeEvent(InputEvent::Kind::KeyUp, {}, 0, name)); }
void TestGame::Type(const std::string& text) { Queue(MakeEvent(InputEvent::Kind::Text, {}, 0, text)); }

} // namespace bm::test
