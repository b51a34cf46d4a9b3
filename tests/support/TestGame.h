#pragma once
// TestGame: boots the real game headless from the real assets into a fresh temporary
// data folder, steps frames with a fixed time step and drives scripted input.
//
//   TestGame game;                       // starts in the quiet "inputtest" scene
//   game.LoadScene("easel");
//   game.Press(640, 400); game.Step(); game.MoveTo(700, 420, 5); game.Release(); game.Step();
//   EXPECT_TRUE(game.log().Contains("..."));

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/runtime/InputRecorder.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace bm::test {

struct TestGameOptions {
    std::string startScene = "inputtest";
    // The built-in assets folder (empty: the source tree's).
    std::string assetsDir{};
    uint32_t seed = 12345;
    float dt = 1.0f / 60.0f;
    // The preferences file's text, written before the game boots (empty: no file).
    std::string prefs{};
    // Sound goes to the capture buffer (AudioSystem::TakeCapture), a frame's time per frame.
    bool captureAudio = false;
    // The frame time of each frame by its number, from 0 (empty: dt throughout).
    std::function<float(uint64_t frame)> frameTime{};
    // Records the input as a replayable script into this file (InputRecorder); the wall
    // clock then follows the frames from clockStartMs. Ended by FinishRecording.
    std::string recordInput{};
    int64_t clockStartMs = 1798200000000;
};

class TestGame {
public:
    explicit TestGame(TestGameOptions options = {});
    ~TestGame();
    TestGame(const TestGame&) = delete;
    TestGame& operator=(const TestGame&) = delete;

    bool booted() const { return booted_; }
    const std::string& bootError() const { return bootError_; }

    // Runs `frames` frames of dt (or options.frameTime) each.
    void Step(int frames = 1);
    // Runs frames until `seconds` of unscaled time have passed.
    void StepSeconds(float seconds);
    bool LoadScene(const std::string& name);

    // Scripted input, applied at the start of the next frame.
    void Press(float x, float y);
    void MoveTo(float x, float y);
    // Moves to (x, y) in `steps` frames, stepping each.
    void DragTo(float x, float y, int steps);
    void Release();
    // Presses and releases, a frame each, on the scene object at `path` (TapTarget's rules);
    // an object that cannot be tapped is an error and nothing is pressed.
    Status Tap(const std::string& path);
    void TouchDown(int id, float x, float y);
    void TouchMove(int id, float x, float y);
    void TouchUp(int id, float x, float y);
    void KeyDown(const std::string& name);
    void KeyUp(const std::string& name);
    void Type(const std::string& text);

    // Ends the recording (options.recordInput) after the frames run so far.
    Status FinishRecording();

    LogCapture& log() { return log_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }
    float dt() const { return options_.dt; }
    glm::vec2 pointer() const { return pointer_; }

private:
    void Queue(InputEvent e);
    float FrameTime() const;

    TestGameOptions options_;
    LogCapture log_;
    std::filesystem::path root_, dataDir_;
    ScriptedInput* script_ = nullptr;
    InputRecorder* recorder_ = nullptr;
    glm::vec2 pointer_{0};
    bool booted_ = false;
    std::string bootError_;
};

// A fresh temporary folder removed when the object goes away.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

} // namespace bm::test
