#pragma once
// InputRecorder: an input source that passes on another source's events and writes the
// session as an input script (ScriptedInput's format), so that `--input-script` can play
// it again: the session line first (seed, screen size, start scene, wall clock), then for
// each frame its frame time when it changed, the screen's size when it changed, and every
// event the frame received, in order. Taps and dumps of a script it wraps are already
// resolved into presses and releases by then, and are written as those.
//
//   auto recorder = InputRecorder::Open("session.jsonl", session, std::move(source));
//   Input::SetSource(std::move(recorder).value());
//   ... frames ...
//   recorder->Finish(frames);   // a quit after the last frame; flushes and reports write errors
//
// The frame time is read from Time::unscaledDeltaTime and the size from the renderer's
// screen while the frame's input is polled, which is what the rest of the frame sees.
// Main thread only.

#include "engine/core/Status.h"
#include "engine/input/InputSource.h"
#include "engine/input/ScriptedInput.h"

#include <glm/glm.hpp>

#include <fstream>
#include <memory>
#include <optional>
#include <string>

namespace bm {

class InputRecorder : public InputSource {
public:
    // Creates (or truncates) `file` and writes the session line; the session's size is the
    // screen's at that moment when a renderer is running.
    static Result<std::unique_ptr<InputRecorder>> Open(const std::string& file, ScriptedInput::Session session,
                                                       std::unique_ptr<InputSource> inner);

    void Poll(uint64_t frame, std::vector<InputEvent>& out) override;
    bool Finished() const override { return inner_ && inner_->Finished(); }
    // Ends the script after `frames` frames (a quit in the last one, unless one is there),
    // flushes and closes the file.
    Status Finish(uint64_t frames);
    const std::string& file() const { return file_; }

private:
    InputRecorder() = default;
    void Write(const std::string& line);

    std::unique_ptr<InputSource> inner_;
    std::string file_;
    std::ofstream out_;
    std::optional<float> frameTime_;
    glm::ivec2 screen_{0};
    std::optional<uint64_t> quitFrame_;
    bool finished_ = false;
};

} // namespace bm
