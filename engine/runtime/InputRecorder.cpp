/*
 * Sits between an input source and its consumer and writes what passes through to a script file.
 * Open() writes the session line, each Poll() adds the lines of one frame, and Finish() closes the
 * script. Frame time and screen size are written as changes only, so frameTime_ and screen_ hold
 * the values last written.
 */
#include "engine/runtime/InputRecorder.h"

#include "engine/core/Time.h"
#include "engine/render/Renderer.h"

#include <cerrno>
#include <cstring>

namespace bm {
namespace {

// Flushed this often, so that a run that ends abruptly keeps most of its script.
constexpr uint64_t FlushEveryFrames = 60;

glm::ivec2 ScreenSize() { return {Renderer::ScreenWidth(), Renderer::ScreenHeight()}; }

} // namespace

Result<std::unique_ptr<InputRecorder>> InputRecorder::Open(const std::string& file, ScriptedInput::Session session,
                                                           std::unique_ptr<InputSource> inner) {
    std::unique_ptr<InputRecorder> r(new InputRecorder());
    r->inner_ = std::move(inner);
    r->file_ = file;
    // Cleared so that a stale error is not reported; if opening leaves it at 0, the message
    // carries no reason.
    errno = 0;
    r->out_.open(file, std::ios::binary | std::ios::trunc);
    if (!r->out_) return Status::Error("cannot write the input recording " + file + (errno ? std::string(": ") + std::strerror(errno) : ""));
    if (glm::ivec2 size = ScreenSize(); size.x > 0 && size.y > 0) {
        session.width = size.x;
        session.height = size.y;
    }
    // Remembered so that Poll() writes a resize only once the size departs from the session line.
    r->screen_ = {session.width, session.height};
    r->Write(ScriptedInput::SessionLine(session));
    return r;
}

void InputRecorder::Write(const std::string& line) {
    out_ << line << '\n';
}

void InputRecorder::Poll(uint64_t frame, std::vector<InputEvent>& out) {
    // The caller's list may already hold events; only those added by inner_ are recorded.
    const size_t first = out.size();
    if (inner_) inner_->Poll(frame, out);
    // After Finish() events still pass through, but the file is closed.
    if (finished_) return;
    // frameTime_ starts empty, so the first recorded frame writes its time whatever it is.
    if (!frameTime_ || *frameTime_ != Time::unscaledDeltaTime) {
        frameTime_ = Time::unscaledDeltaTime;
        Write(ScriptedInput::FrameTimeLine(frame, *frameTime_));
    }
    if (glm::ivec2 size = ScreenSize(); size.x > 0 && size.y > 0 && size != screen_) {
        screen_ = size;
        InputEvent resize;
        resize.kind = InputEvent::Kind::Resize;
        resize.position = glm::vec2(size);
        Write(ScriptedInput::EventLine(frame, resize));
    }
    for (size_t i = first; i < out.size(); ++i) {
        Write(ScriptedInput::EventLine(frame, out[i]));
        if (out[i].kind == InputEvent::Kind::Quit) quitFrame_ = frame;
    }
    // True for frames 59, 119, 179 and so on.
    if (frame % FlushEveryFrames == FlushEveryFrames - 1) out_.flush();
}

Status InputRecorder::Finish(uint64_t frames) {
    if (finished_) return Status::Ok();
    finished_ = true;
    // Finish(100) puts the quit in frame 99 unless the last recorded quit was there. With 0
    // frames, frames - 1 would wrap round, so no quit is written.
    if (frames > 0 && quitFrame_ != frames - 1) {
        InputEvent quit;
        quit.kind = InputEvent::Kind::Quit;
        Write(ScriptedInput::EventLine(frames - 1, quit));
    }
    out_.flush();
    // Stream errors stick, so this one test after the flush also covers the earlier writes.
    const bool written = static_cast<bool>(out_);
    out_.close();
    if (!written) return Status::Error("the input recording " + file_ + " could not be written whole");
    return Status::Ok();
}

} // namespace bm
