/*
 * Turns JSON Lines text into a queue of input events ordered by frame, hands them out frame by
 * frame, and writes sessions, events and frame times back as lines of the same format. Load checks
 * the path, reads the file and passes its text to Parse, which validates one line at a time and
 * stops at the first bad one. Input events go through Add into events_, while session values and
 * frame times are kept apart and do not reach Poll. Poll moves next_ forward through the queue,
 * and both Add and Finished work from that position.
 */
#include "engine/core/Log.h"
#include "engine/data/FileUtil.h"
#include "engine/input/ScriptedInput.h"

#include <SDL.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <sstream>
#include <utility>

namespace bm {
namespace {

Status LineError(size_t line, const std::string& problem) {
    return Status::Error("line " + std::to_string(line) + ": " + problem);
}

// Leaves pos as it is when both coordinates are absent and not required, so the caller must fill
// in the fallback first. One coordinate without the other is an error even when they are optional.
bool ReadXY(const nlohmann::json& j, glm::vec2& pos, bool required, std::string& problem) {
    bool hasX = j.contains("x"), hasY = j.contains("y");
    if (!hasX && !hasY && !required) return true;
    if (!hasX || !hasY || !j["x"].is_number() || !j["y"].is_number()) {
        problem = "\"x\" and \"y\" must both be numbers";
        return false;
    }
    pos = {j["x"].get<float>(), j["y"].get<float>()};
    return true;
}

// The name the window gives the key (SDL's key name in lower case), or "" for a name SDL
// does not know. Any spelling SDL accepts ("Escape", "escape") becomes the window's.
std::string WindowKeyName(const std::string& name) {
    SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
    if (key == SDLK_UNKNOWN) return {};
    // The text belongs to SDL and may change on its next call, so a copy is lowered.
    std::string n = SDL_GetKeyName(key);
    // tolower is undefined for negative values, so the byte is passed as unsigned char.
    std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return n;
}

// "WIDTHxHEIGHT", each a plain whole number from 1 to MaxScreenSide.
bool ReadSizeText(const nlohmann::json& j, glm::ivec2& size) {
    if (!j.is_string()) return false;
    const std::string text = j.get<std::string>();
    // Splits at the first 'x': "1024x768" gives "1024" and "768", while "10x20x30" fails because
    // its second part, "20x30", is not all digits.
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    auto side = [](const std::string& digits, int& out) {
        // Five digits are enough for 16384 and keep stoi from throwing on overflow. The digit
        // check also refuses signs and spaces.
        if (digits.empty() || digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos) return false;
        out = std::stoi(digits);
        return out >= 1 && out <= ScriptedInput::MaxScreenSide;
    };
    return side(text.substr(0, x), size.x) && side(text.substr(x + 1), size.y);
}

std::string SizeText(int width, int height) { return std::to_string(width) + "x" + std::to_string(height); }

// Fills session as it checks the fields, so after an error it may be half filled; Parse keeps it
// only on success.
Status ReadSession(const nlohmann::json& j, ScriptedInput::Session& session) {
    if (!j.is_object()) return Status::Error("\"session\" must be an object");
    // The JSON parser stores a whole number without a minus sign as unsigned, so -1 and 7.0 are
    // refused here. The range is tested at 64 bits, before the cast, so that 4294967296 is an
    // error and does not wrap to seed 0.
    if (!j.contains("seed") || !j["seed"].is_number_unsigned() || j["seed"].get<uint64_t>() > UINT32_MAX)
        return Status::Error("the session's \"seed\" must be a whole number from 0 to 4294967295");
    session.seed = static_cast<uint32_t>(j["seed"].get<uint64_t>());
    glm::ivec2 size{0};
    if (!j.contains("size") || !ReadSizeText(j["size"], size))
        return Status::Error("the session's \"size\" must be \"WIDTHxHEIGHT\", each 1 to " + std::to_string(ScriptedInput::MaxScreenSide));
    session.width = size.x;
    session.height = size.y;
    if (!j.contains("scene") || !j["scene"].is_string() || j["scene"].get<std::string>().empty())
        return Status::Error("the session's \"scene\" must be a scene's name");
    session.scene = j["scene"].get<std::string>();
    // The one field that may be left out; it then keeps its default, false.
    if (j.contains("continue")) {
        if (!j["continue"].is_boolean()) return Status::Error("the session's \"continue\" must be true or false");
        session.continueGame = j["continue"].get<bool>();
    }
    if (!j.contains("clock") || !j["clock"].is_number_integer())
        return Status::Error("the session's \"clock\" must be whole milliseconds since 1970");
    session.clockMs = j["clock"].get<int64_t>();
    return Status::Ok();
}

} // namespace

// The first problem ends the parse and the partly built script is dropped. Skipped lines are
// counted too, so the number in a message matches the line in the file.
Result<std::unique_ptr<ScriptedInput>> ScriptedInput::Parse(const std::string& text) {
    auto script = std::make_unique<ScriptedInput>();
    std::istringstream in(text);
    std::string line;
    size_t lineNo = 0;
    // Position of the latest pointer event, used by a down or up without x and y. Touches do not
    // change it, and before the first pointer event it is (0, 0).
    glm::vec2 lastPointer{0};
    uint64_t lastFrame = 0;
    size_t lastFrameLine = 0;
    bool firstLine = true;
    while (std::getline(in, line)) {
        ++lineNo;
        // getline removes only the newline. Without this, a blank line in a file with Windows line
        // ends would still hold '\r' and be parsed as JSON.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        // With exceptions turned off, bad JSON comes back as a discarded value.
        nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded()) return LineError(lineNo, "not valid JSON");
        if (!j.is_object()) return LineError(lineNo, "expected a JSON object");
        // Cleared by the first line that holds an object, so comments and blank lines may come
        // before the session line, but a second session line is refused.
        const bool wasFirst = std::exchange(firstLine, false);
        if (j.contains("session")) {
            if (!wasFirst) return LineError(lineNo, "the session line must be the script's first");
            if (j.size() != 1) return LineError(lineNo, "a session line holds \"session\" only");
            Session session;
            if (Status s = ReadSession(j["session"], session); !s) return LineError(lineNo, s.message());
            script->session_ = session;
            continue;
        }
        if (!j.contains("frame") || !j["frame"].is_number_unsigned())
            return LineError(lineNo, "\"frame\" must be a whole number >= 0");
        uint64_t frame = j["frame"].get<uint64_t>();
        // Equal frames are allowed, and lastFrameLine is 0 until a frame has been read, so the
        // first may be any number. Lines with "dt" take part in this order as well, which keeps
        // frameTimes_ sorted for FrameTime.
        if (lastFrameLine > 0 && frame < lastFrame)
            return LineError(lineNo, "frame " + std::to_string(frame) + " comes before frame " + std::to_string(lastFrame) + " of line " +
                                         std::to_string(lastFrameLine) + "; events go in frame order");
        lastFrame = frame;
        lastFrameLine = lineNo;
        InputEvent e;
        std::string problem;
        // A line with both "key" and "text" is refused here, not read as whichever is tested
        // first. Since exactly one kind is present after this check, the last else below can only
        // be "quit".
        int kinds = 0;
        for (const char* k : {"pointer", "touch", "key", "text", "scroll", "quit", "tap", "dump", "resize", "dt"})
            if (j.contains(k)) ++kinds;
        if (kinds != 1)
            return LineError(lineNo, "exactly one of pointer, touch, key, text, scroll, quit, tap, dump, resize or dt is needed");
        e.line = lineNo;
        using K = InputEvent::Kind;
        if (j.contains("dt")) {
            // Written as a negated comparison so that a NaN, for which >= is false, is refused
            // too.
            if (!j["dt"].is_number() || !(j["dt"].get<double>() >= 0.0) || !std::isfinite(j["dt"].get<double>()))
                return LineError(lineNo, "\"dt\" must be a frame time in seconds, at least 0");
            script->frameTimes_.emplace_back(frame, j["dt"].get<float>());
            continue;
        }
        if (j.contains("resize")) {
            glm::ivec2 size{0};
            if (!ReadSizeText(j["resize"], size))
                return LineError(lineNo, "\"resize\" must be \"WIDTHxHEIGHT\", each 1 to " + std::to_string(MaxScreenSide));
            e.kind = K::Resize;
            e.position = glm::vec2(size);
        } else if (j.contains("pointer")) {
            if (!j["pointer"].is_string()) return LineError(lineNo, "\"pointer\" must be down, move or up");
            std::string what = j["pointer"].get<std::string>();
            // Set before ReadXY, which leaves it alone if x and y are missing. After a move to
            // (650, 410), an up without coordinates happens at (650, 410).
            e.position = lastPointer;
            if (!ReadXY(j, e.position, what == "move", problem)) return LineError(lineNo, problem);
            if (j.contains("button")) {
                if (!j["button"].is_number_integer() || j["button"].get<int>() < 0 || j["button"].get<int>() > 2)
                    return LineError(lineNo, "\"button\" must be 0, 1 or 2");
                e.button = j["button"].get<int>();
            }
            if (what == "down") e.kind = K::MouseDown;
            else if (what == "move") e.kind = K::PointerMove;
            else if (what == "up") e.kind = K::MouseUp;
            else return LineError(lineNo, "\"pointer\" must be down, move or up");
            lastPointer = e.position;
        } else if (j.contains("touch")) {
            if (!j["touch"].is_string()) return LineError(lineNo, "\"touch\" must be down, move, up or cancel");
            std::string what = j["touch"].get<std::string>();
            if (j.contains("id")) {
                if (!j["id"].is_number_integer()) return LineError(lineNo, "\"id\" must be an integer");
                e.touchId = j["id"].get<int>();
            }
            if (!ReadXY(j, e.position, true, problem)) return LineError(lineNo, problem);
            if (what == "down") e.kind = K::TouchDown;
            else if (what == "move") e.kind = K::TouchMove;
            else if (what == "up") e.kind = K::TouchUp;
            else if (what == "cancel") e.kind = K::TouchCancel;
            else return LineError(lineNo, "\"touch\" must be down, move, up or cancel");
        } else if (j.contains("key")) {
            if (!j["key"].is_string() || (j["key"] != "down" && j["key"] != "up"))
                return LineError(lineNo, "\"key\" must be down or up");
            if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty())
                return LineError(lineNo, "a key event needs a \"name\"");
            e.kind = j["key"] == "down" ? K::KeyDown : K::KeyUp;
            e.key = WindowKeyName(j["name"].get<std::string>());
            if (e.key.empty()) return LineError(lineNo, "unknown key name \"" + j["name"].get<std::string>() + "\"");
        } else if (j.contains("text")) {
            if (!j["text"].is_string()) return LineError(lineNo, "\"text\" must be a string");
            e.kind = K::Text;
            e.key = j["text"].get<std::string>();
        } else if (j.contains("scroll")) {
            const nlohmann::json& v = j["scroll"];
            const bool pair = v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number();
            if (!v.is_number() && !pair) return LineError(lineNo, "\"scroll\" must be a number or [x, y]");
            e.kind = K::Scroll;
            // A single number is vertical scroll: 1.0 becomes (0, 1), while [2, 1] becomes (2, 1).
            e.scroll = pair ? glm::vec2(v[0].get<float>(), v[1].get<float>()) : glm::vec2(0.0f, v.get<float>());
        } else if (j.contains("tap")) {
            if (!j["tap"].is_string() || j["tap"].get<std::string>().empty())
                return LineError(lineNo, "\"tap\" must be an object's path, such as \"Gallery/Easel\"");
            e.kind = K::Tap;
            e.key = j["tap"].get<std::string>();
        } else if (j.contains("dump")) {
            if (!j["dump"].is_string() || j["dump"].get<std::string>().empty()) return LineError(lineNo, "\"dump\" must be a file name");
            e.kind = K::Dump;
            e.key = j["dump"].get<std::string>();
        } else {
            if (!j["quit"].is_boolean()) return LineError(lineNo, "\"quit\" must be true");
            e.kind = K::Quit;
        }
        script->Add(frame, std::move(e));
    }
    return script;
}

Result<std::unique_ptr<ScriptedInput>> ScriptedInput::Load(const std::string& file) {
    // With an error code passed in, status reports a missing path through the file type and does
    // not throw.
    std::error_code ec;
    auto type = std::filesystem::status(file, ec).type();
    if (type == std::filesystem::file_type::not_found) return Status::Error("the input script " + file + " does not exist");
    if (type == std::filesystem::file_type::directory) return Status::Error("the input script " + file + " is a folder, not a file");
    // Cleared so that a value left by an earlier call is not reported as the reason. If the read
    // fails and errno is still 0, the message gives no reason.
    errno = 0;
    auto text = ReadTextFile(file);
    if (!text) return Status::Error("the input script " + file + " cannot be read" + (errno ? std::string(": ") + std::strerror(errno) : ""));
    auto r = Parse(*text);
    if (!r) return Status::Error(file + ": " + r.message());
    return r;
}

// Searches only the part not yet delivered, so an event for a past frame lands at next_ or later
// and comes out at the next Poll. Inserting before next_ would shift delivered events and repeat
// one. upper_bound places it after events of the same frame: adding frame 5 to a fresh queue of 5,
// 5, 8 inserts at index 2.
void ScriptedInput::Add(uint64_t frame, InputEvent e) {
    auto it = std::upper_bound(events_.begin() + static_cast<std::ptrdiff_t>(next_), events_.end(), frame,
                               [](uint64_t f, const Timed& t) { return f < t.frame; });
    events_.insert(it, Timed{frame, std::move(e)});
}

// Appends to out without clearing it and copies the events, so events_ keeps the delivered ones
// and size() still counts them.
void ScriptedInput::Poll(uint64_t frame, std::vector<InputEvent>& out) {
    // Events for frames already gone are delivered now, in order.
    while (next_ < events_.size() && events_[next_].frame <= frame) out.push_back(events_[next_++].event);
}

// Looks at events only: a script with nothing but session and "dt" lines is finished from the
// start, and a later Add can make it unfinished again.
bool ScriptedInput::Finished() const { return next_ >= events_.size(); }

// Finds the first entry after the frame and steps back one. With 0.016 set at frame 0 and 0.033 at
// frame 10, frame 9 gives 0.016 and frame 10 gives 0.033. Among entries for the same frame the
// last wins, and a frame before the first entry gives nothing.
std::optional<float> ScriptedInput::FrameTime(uint64_t frame) const {
    auto it = std::upper_bound(frameTimes_.begin(), frameTimes_.end(), frame,
                               [](uint64_t f, const std::pair<uint64_t, float>& t) { return f < t.first; });
    if (it == frameTimes_.begin()) return std::nullopt;
    return std::prev(it)->second;
}

// The outer object must hold "session" alone, since Parse refuses a session line with other keys.
// ordered_json writes keys in the order they are set.
std::string ScriptedInput::SessionLine(const Session& session) {
    nlohmann::ordered_json s;
    s["seed"] = session.seed;
    s["size"] = SizeText(session.width, session.height);
    s["scene"] = session.scene;
    s["continue"] = session.continueGame;
    s["clock"] = session.clockMs;
    nlohmann::ordered_json line;
    line["session"] = std::move(s);
    return line.dump();
}

std::string ScriptedInput::FrameTimeLine(uint64_t frame, float seconds) {
    nlohmann::ordered_json line;
    line["frame"] = frame;
    // A float widened to double prints as the shortest text that reads back as that double,
    // and so as the same float.
    line["dt"] = static_cast<double>(seconds);
    return line.dump();
}

std::string ScriptedInput::EventLine(uint64_t frame, const InputEvent& e) {
    using K = InputEvent::Kind;
    nlohmann::ordered_json line;
    line["frame"] = frame;
    // Widened to double for the same reason as the frame time: Parse then gets the same floats
    // back.
    auto xy = [&] {
        line["x"] = static_cast<double>(e.position.x);
        line["y"] = static_cast<double>(e.position.y);
    };
    switch (e.kind) {
    case K::PointerMove:
    case K::MouseDown:
    case K::MouseUp:
        line["pointer"] = e.kind == K::PointerMove ? "move" : e.kind == K::MouseDown ? "down" : "up";
        xy();
        // Left out for the left button, because an event in Parse starts with button 0.
        if (e.button != 0) line["button"] = e.button;
        break;
    case K::TouchDown:
    case K::TouchMove:
    case K::TouchUp:
    case K::TouchCancel:
        line["touch"] = e.kind == K::TouchDown ? "down" : e.kind == K::TouchMove ? "move" : e.kind == K::TouchUp ? "up" : "cancel";
        line["id"] = e.touchId;
        xy();
        break;
    case K::Scroll:
        // A purely vertical scroll takes the short form, which Parse reads back with x as 0.
        if (e.scroll.x == 0.0f) line["scroll"] = static_cast<double>(e.scroll.y);
        else line["scroll"] = {static_cast<double>(e.scroll.x), static_cast<double>(e.scroll.y)};
        break;
    case K::KeyDown:
    case K::KeyUp:
        line["key"] = e.kind == K::KeyDown ? "down" : "up";
        line["name"] = e.key;
        break;
    case K::Text: line["text"] = e.key; break;
    case K::Quit: line["quit"] = true; break;
    case K::Tap: line["tap"] = e.key; break;
    case K::Dump: line["dump"] = e.key; break;
    // The size travels as floats, which hold whole numbers up to MaxScreenSide exactly, so (1024,
    // 768) gives "1024x768".
    case K::Resize: line["resize"] = SizeText(static_cast<int>(e.position.x), static_cast<int>(e.position.y)); break;
    }
    // Text that is not valid UTF-8 is written with U+FFFD in place of the bad bytes.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace bm
