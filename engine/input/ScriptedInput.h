#pragma once
// ScriptedInput: the input source that tests and headless runs drive frame by frame.

#include "engine/core/Status.h"
#include "engine/input/InputSource.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace bm {

// A script is JSON Lines, one event per line, applied at the start of the given frame:
//   {"frame": 12, "pointer": "down", "x": 640, "y": 400}     left mouse press at (x, y)
//   {"frame": 13, "pointer": "move", "x": 650, "y": 410}
//   {"frame": 20, "pointer": "up"}                           (x, y optional: last position)
//   {"frame": 14, "touch": "down", "id": 0, "x": 10, "y": 20} touch began / "move" / "up" / "cancel"
//   {"frame": 15, "scroll": 1.0}
//   {"frame": 30, "key": "down", "name": "1"}                {"frame": 31, "key": "up", "name": "1"}
//   {"frame": 40, "text": "Sunset"}
//   {"frame": 50, "quit": true}
//   {"frame": 60, "tap": "Gallery/Easel"}                    press at the object's screen point, release next frame
//   {"frame": 70, "dump": "state.json"}                      write the game state at the end of the frame
//   {"frame": 80, "resize": "1024x768"}                      the screen's size from this frame on
//   {"frame": 0, "dt": 0.016}                                the frame time from this frame on (seconds)
// A recorded session (InputRecorder, engine/runtime) starts with a line that says how to
// start the run again, before any other:
//   {"session": {"seed": 7, "size": "1280x720", "scene": "Act1.1", "continue": false, "clock": 1798200000000}}
// ("clock": the wall clock at the start, milliseconds since 1970 UTC). "scroll" is a number
// of wheel steps, or [x, y] for a wheel that also turns sideways.
// Taps and dumps are events of their own kinds carrying the path or file and the line;
// ScriptDriver (engine/runtime) carries them out.
// Key names are SDL's ("a", "1", "escape", "return", "space", "left ctrl", "f1", "keypad
// enter"; any case), stored as the window names them (lower case). Events go in frame order.
// Blank lines and lines starting with "#" are skipped. A malformed line (bad JSON, an
// unknown key name, an empty tap path or dump file, a frame before the previous line's, a
// session line that is not the first) fails the whole script with
// "line N: <problem>"; Load also fails for a missing, unreadable or folder path.
//
// The Line functions write the same format back, one line without its newline, so that
// what a recorder writes is what Parse reads.
class ScriptedInput : public InputSource {
public:
    // How a recorded session was started.
    struct Session {
        uint32_t seed = 0;
        int width = 0;
        int height = 0;
        std::string scene;
        bool continueGame = false;
        int64_t clockMs = 0; // the wall clock at unscaled time 0, milliseconds since 1970 UTC
    };
    static constexpr int MaxScreenSide = 16384;

    static Result<std::unique_ptr<ScriptedInput>> Parse(const std::string& text);
    static Result<std::unique_ptr<ScriptedInput>> Load(const std::string& file);

    static std::string SessionLine(const Session& session);
    static std::string EventLine(uint64_t frame, const InputEvent& e);
    static std::string FrameTimeLine(uint64_t frame, float seconds);

    // The session line's values, if the script has one.
    const std::optional<Session>& session() const { return session_; }
    // The frame time the script sets for `frame` (its last "dt" line at or before it).
    std::optional<float> FrameTime(uint64_t frame) const;

    ScriptedInput() = default;
    // Queues an event for a frame (tests).
    void Add(uint64_t frame, InputEvent e);
    void Poll(uint64_t frame, std::vector<InputEvent>& out) override;
    bool Finished() const override;
    size_t size() const { return events_.size(); }

private:
    struct Timed {
        uint64_t frame;
        InputEvent event;
    };
    std::vector<Timed> events_; // sorted by frame, stable
    size_t next_ = 0;
    std::optional<Session> session_;
    std::vector<std::pair<uint64_t, float>> frameTimes_; // sorted by frame
};

} // namespace bm
