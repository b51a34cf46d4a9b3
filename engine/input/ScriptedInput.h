#pragma once
// ScriptedInput: the input source that tests and headless runs drive frame by frame.

#include "engine/core/Status.h"
#include "engine/input/InputSource.h"

#include <memory>
#include <string>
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
// Taps and dumps are events of their own kinds carrying the path or file and the line;
// ScriptDriver (engine/runtime) carries them out.
// Key names are SDL's ("a", "1", "escape", "return", "space", "left ctrl", "f1", "keypad
// enter"; any case), stored as the window names them (lower case). Events go in frame order.
// Blank lines and lines starting with "#" are skipped. A malformed line (bad JSON, an
// unknown key name, an empty tap path or dump file, a frame before the previous line's)
// fails the whole script with
// "line N: <problem>"; Load also fails for a missing, unreadable or folder path.
class ScriptedInput : public InputSource {
public:
    static Result<std::unique_ptr<ScriptedInput>> Parse(const std::string& text);
    static Result<std::unique_ptr<ScriptedInput>> Load(const std::string& file);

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
};

} // namespace bm
