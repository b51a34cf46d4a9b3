#include "engine/core/Log.h"
#include "engine/data/FileUtil.h"
#include "engine/input/ScriptedInput.h"

#include <SDL.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sstream>

namespace bm {
namespace {

Status LineError(size_t line, const std::string& problem) {
    return Status::Error("line " + std::to_string(line) + ": " + problem);
}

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
    std::string n = SDL_GetKeyName(key);
    std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return n;
}

} // namespace

Result<std::unique_ptr<ScriptedInput>> ScriptedInput::Parse(const std::string& text) {
    auto script = std::make_unique<ScriptedInput>();
    std::istringstream in(text);
    std::string line;
    size_t lineNo = 0;
    glm::vec2 lastPointer{0};
    uint64_t lastFrame = 0;
    size_t lastFrameLine = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded()) return LineError(lineNo, "not valid JSON");
        if (!j.is_object()) return LineError(lineNo, "expected a JSON object");
        if (!j.contains("frame") || !j["frame"].is_number_unsigned())
            return LineError(lineNo, "\"frame\" must be a whole number >= 0");
        uint64_t frame = j["frame"].get<uint64_t>();
        if (lastFrameLine > 0 && frame < lastFrame)
            return LineError(lineNo, "frame " + std::to_string(frame) + " comes before frame " + std::to_string(lastFrame) + " of line " +
                                         std::to_string(lastFrameLine) + "; events go in frame order");
        lastFrame = frame;
        lastFrameLine = lineNo;
        InputEvent e;
        std::string problem;
        int kinds = 0;
        for (const char* k : {"pointer", "touch", "key", "text", "scroll", "quit", "tap", "dump"})
            if (j.contains(k)) ++kinds;
        if (kinds != 1) return LineError(lineNo, "exactly one of pointer, touch, key, text, scroll, quit, tap or dump is needed");
        e.line = lineNo;
        using K = InputEvent::Kind;
        if (j.contains("pointer")) {
            if (!j["pointer"].is_string()) return LineError(lineNo, "\"pointer\" must be down, move or up");
            std::string what = j["pointer"].get<std::string>();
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
            if (!j["scroll"].is_number()) return LineError(lineNo, "\"scroll\" must be a number");
            e.kind = K::Scroll;
            e.scroll = {0.0f, j["scroll"].get<float>()};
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
    std::error_code ec;
    auto type = std::filesystem::status(file, ec).type();
    if (type == std::filesystem::file_type::not_found) return Status::Error("the input script " + file + " does not exist");
    if (type == std::filesystem::file_type::directory) return Status::Error("the input script " + file + " is a folder, not a file");
    errno = 0;
    auto text = ReadTextFile(file);
    if (!text) return Status::Error("the input script " + file + " cannot be read" + (errno ? std::string(": ") + std::strerror(errno) : ""));
    auto r = Parse(*text);
    if (!r) return Status::Error(file + ": " + r.message());
    return r;
}

void ScriptedInput::Add(uint64_t frame, InputEvent e) {
    auto it = std::upper_bound(events_.begin() + static_cast<std::ptrdiff_t>(next_), events_.end(), frame,
                               [](uint64_t f, const Timed& t) { return f < t.frame; });
    events_.insert(it, Timed{frame, std::move(e)});
}

void ScriptedInput::Poll(uint64_t frame, std::vector<InputEvent>& out) {
    // Events for frames already gone are delivered now, in order.
    while (next_ < events_.size() && events_[next_].frame <= frame) out.push_back(events_[next_++].event);
}

bool ScriptedInput::Finished() const { return next_ >= events_.size(); }

} // namespace bm
