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

#include <filesystem>
#include <memory>
#include <string>

namespace bm::test {

struct TestGameOptions {
    std::string startScene = "inputtest";
    uint32_t seed = 12345;
    float dt = 1.0f / 60.0f;
    // The preferences file's text, written before the game boots (empty: no file).
    std::string prefs{};
    // Sound goes to the capture buffer (AudioSystem::TakeCapture), a frame's time per frame.
    bool captureAudio = false;
};

class TestGame {
public:
    explicit TestGame(TestGameOptions options = {});
    ~TestGame();
    TestGame(const TestGame&) = delete;
    TestGame& operator=(const TestGame&) = delete;

    bool booted() const { return booted_; }
    const std::string& bootError() const { return bootError_; }

    // Runs `frames` frames of dt each.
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
    void TouchDown(int id, float x, float y);
    void TouchMove(int id, float x, float y);
    void TouchUp(int id, float x, float y);
    void KeyDown(const std::string& name);
    void KeyUp(const std::string& name);
    void Type(const std::string& text);

    LogCapture& log() { return log_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }
    float dt() const { return options_.dt; }
    glm::vec2 pointer() const { return pointer_; }

private:
    void Queue(InputEvent e);

    TestGameOptions options_;
    LogCapture log_;
    std::filesystem::path root_, dataDir_;
    ScriptedInput* script_ = nullptr;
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
