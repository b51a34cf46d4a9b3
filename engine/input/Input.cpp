/*
 * Collects input events into one shared state that game code polls during a frame. BeginFrame
 * clears what lasts a single frame, then pulls new events from the source and feeds them to Apply,
 * which updates the held state and marks the changes as edges. The getters only read the result,
 * and named buttons combine keys, mouse buttons and the first touch through Query. BeginFrame must
 * therefore run once per frame, before the game reads input.
 */
#include "engine/input/Input.h"

#include "engine/core/Log.h"
#include "engine/data/FileUtil.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <set>

namespace bm {
namespace {

// The inputs of one named button; any one of them is enough to trigger it. Keys are stored in
// lower case to match the key sets.
struct ButtonBinding {
    std::vector<std::string> keys;
    std::vector<int> mouse;
    bool firstTouch = false;
};

// `mouse` and `held` last until the release, while `mouseDown`, `mouseUp`, `down`, `up`, `text`
// and `scroll` are cleared by BeginFrame. Touches stay in order of arrival, and the front one has
// a special role.
struct InputState {
    glm::vec2 pointer{0};
    glm::vec2 scroll{0};
    bool mouse[3] = {false, false, false};
    bool mouseDown[3] = {false, false, false};
    bool mouseUp[3] = {false, false, false};
    std::vector<Touch> touches;
    std::set<std::string> held, down, up;
    std::string text;
    std::map<std::string, ButtonBinding> buttons;
    std::set<std::string> warnedUnknown;
    std::unique_ptr<InputSource> source;
    bool quit = false;
};

InputState& I() {
    static InputState s;
    return s;
}

// Key names go through here when they are stored and when they are looked up, so "Space" and
// "space" are the same key. The unsigned char matters: std::tolower is undefined for negative char
// values.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

Touch* FindTouch(int id) {
    for (auto& t : I().touches)
        if (t.fingerId == id) return &t;
    return nullptr;
}

// The first touch carries the pointer.
void FollowFirstTouch(const Touch& t) {
    auto& s = I();
    // Compares addresses, so `t` must be the element inside s.touches and not a copy of it.
    if (!s.touches.empty() && &s.touches.front() == &t) s.pointer = t.position;
}

const ButtonBinding* Binding(const std::string& name) {
    auto& s = I();
    auto it = s.buttons.find(name);
    if (it != s.buttons.end()) return &it->second;
    // The insert succeeds only the first time, so a button polled each frame logs its error once.
    // Loading a new map clears the set and lets the error appear again.
    if (s.warnedUnknown.insert(name).second) Log::Error("Input button \"{}\" is not set up", name);
    return nullptr;
}

enum class Edge { Held, Down, Up };

bool Query(const std::string& name, Edge edge) {
    const ButtonBinding* b = Binding(name);
    if (!b) return false;
    auto& s = I();
    for (const auto& k : b->keys) {
        if (edge == Edge::Held && s.held.count(k)) return true;
        if (edge == Edge::Down && s.down.count(k)) return true;
        if (edge == Edge::Up && s.up.count(k)) return true;
    }
    for (int m : b->mouse) {
        if (m < 0 || m > 2) continue;
        if (edge == Edge::Held && s.mouse[m]) return true;
        if (edge == Edge::Down && s.mouseDown[m]) return true;
        if (edge == Edge::Up && s.mouseUp[m]) return true;
    }
    // Only the front touch counts. While it is down, a second finger neither presses nor releases
    // the button.
    if (b->firstTouch && !s.touches.empty()) {
        const Touch& t = s.touches.front();
        bool ending = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        if (edge == Edge::Held && !ending) return true;
        // Tests the flag and not the phase. A tap that starts and ends within one frame has the
        // phase Ended but still has beganThisFrame set, so Down and Up are both true in that frame
        // and Held is false.
        if (edge == Edge::Down && t.beganThisFrame) return true;
        if (edge == Edge::Up && ending) return true;
    }
    return false;
}

} // namespace

glm::vec3 Input::mousePosition() { return {I().pointer, 0.0f}; }
glm::vec2 Input::mouseScrollDelta() { return I().scroll; }
bool Input::GetMouseButton(int b) { return b >= 0 && b < 3 && I().mouse[b]; }
bool Input::GetMouseButtonDown(int b) { return b >= 0 && b < 3 && I().mouseDown[b]; }
bool Input::GetMouseButtonUp(int b) { return b >= 0 && b < 3 && I().mouseUp[b]; }
int Input::touchCount() { return static_cast<int>(I().touches.size()); }
Touch Input::GetTouch(int index) {
    auto& t = I().touches;
    // An index out of range gives a default Touch, so a caller that needs to tell the difference
    // must check touchCount first.
    if (index < 0 || index >= static_cast<int>(t.size())) return {};
    return t[static_cast<size_t>(index)];
}
bool Input::touchSupported() { return true; }
bool Input::GetKey(const std::string& name) { return I().held.count(Lower(name)) > 0; }
bool Input::GetKeyDown(const std::string& name) { return I().down.count(Lower(name)) > 0; }
bool Input::GetKeyUp(const std::string& name) { return I().up.count(Lower(name)) > 0; }
bool Input::anyKey() {
    auto& s = I();
    return !s.held.empty() || s.mouse[0] || s.mouse[1] || s.mouse[2] || !s.touches.empty();
}
const std::string& Input::inputString() { return I().text; }

bool Input::GetButton(const std::string& name) { return Query(name, Edge::Held); }
bool Input::GetButtonDown(const std::string& name) { return Query(name, Edge::Down); }
bool Input::GetButtonUp(const std::string& name) { return Query(name, Edge::Up); }

// Checks the whole text into a local map and installs it only at the end, so after an error the
// previous buttons remain in force. If a name occurs twice, the later entry replaces the earlier
// one.
Status Input::LoadButtonMapJson(const std::string& text) {
    // With false as the last argument the parser does not throw; bad JSON gives a discarded value,
    // which the next test catches.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("buttons") || !j["buttons"].is_array())
        return Status::Error("expected {\"buttons\": [...]}");
    std::map<std::string, ButtonBinding> map;
    for (const auto& b : j["buttons"]) {
        if (!b.is_object() || !b.contains("name") || !b["name"].is_string()) return Status::Error("a button needs a \"name\"");
        ButtonBinding bind;
        if (b.contains("keys")) {
            if (!b["keys"].is_array()) return Status::Error("\"keys\" must be an array of key names");
            for (const auto& k : b["keys"]) {
                if (!k.is_string()) return Status::Error("\"keys\" must be an array of key names");
                bind.keys.push_back(Lower(k.get<std::string>()));
            }
        }
        if (b.contains("mouse")) {
            if (!b["mouse"].is_array()) return Status::Error("\"mouse\" must be an array of button numbers");
            for (const auto& m : b["mouse"]) {
                if (!m.is_number_integer() || m.get<int>() < 0 || m.get<int>() > 2)
                    return Status::Error("\"mouse\" buttons are 0, 1 or 2");
                bind.mouse.push_back(m.get<int>());
            }
        }
        if (b.contains("firstTouch")) {
            if (!b["firstTouch"].is_boolean()) return Status::Error("\"firstTouch\" must be true or false");
            bind.firstTouch = b["firstTouch"].get<bool>();
        }
        map[b["name"].get<std::string>()] = std::move(bind);
    }
    I().buttons = std::move(map);
    I().warnedUnknown.clear();
    return Status::Ok();
}

Status Input::LoadButtonMap(const std::string& file) {
    auto text = ReadTextFile(file);
    if (!text) return text.status();
    auto s = LoadButtonMapJson(*text);
    if (!s) return Status::Error(file + ": " + s.message());
    return s;
}

// Takes ownership and destroys the previous source. Null is allowed: BeginFrame then polls
// nothing.
void Input::SetSource(std::unique_ptr<InputSource> source) { I().source = std::move(source); }
InputSource* Input::source() { return I().source.get(); }

// Adds one event to the current frame. Several may arrive in the same frame, so edges are only set
// here, never cleared: a press and release between two frames leaves both mouseDown and mouseUp
// true.
void Input::Apply(const InputEvent& e) {
    auto& s = I();
    using K = InputEvent::Kind;
    switch (e.kind) {
    case K::PointerMove: s.pointer = e.position; break;
    case K::MouseDown:
        s.pointer = e.position;
        if (e.button >= 0 && e.button < 3) {
            // The edge is set only if the button was up, so a repeated press without a release is
            // not a new click. Keys follow the same rule below, which keeps key repeat from
            // raising GetKeyDown again.
            if (!s.mouse[e.button]) s.mouseDown[e.button] = true;
            s.mouse[e.button] = true;
        }
        break;
    case K::MouseUp:
        s.pointer = e.position;
        if (e.button >= 0 && e.button < 3) {
            if (s.mouse[e.button]) s.mouseUp[e.button] = true;
            s.mouse[e.button] = false;
        }
        break;
    case K::Scroll: s.scroll += e.scroll; break;
    case K::TouchDown: {
        // A finger id that is still listed, for instance one lifted earlier in this frame, starts
        // over in its old place and keeps its position in the order.
        Touch* t = FindTouch(e.touchId);
        if (!t) {
            s.touches.push_back({});
            t = &s.touches.back();
        }
        t->fingerId = e.touchId;
        t->deltaPosition = {0, 0};
        t->position = e.position;
        t->phase = TouchPhase::Began;
        t->beganThisFrame = true;
        FollowFirstTouch(*t);
        break;
    }
    case K::TouchMove:
        if (Touch* t = FindTouch(e.touchId)) {
            // Movement adds up over the frame: moves from x = 0 to 3 and then to 5 give a delta of
            // 3 + 2 = 5. The delta must be taken before the position is overwritten.
            t->deltaPosition += e.position - t->position;
            t->position = e.position;
            // A touch that began in this frame keeps the phase Began, so its start stays visible
            // even if it has already moved.
            if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
            FollowFirstTouch(*t);
        }
        break;
    case K::TouchUp:
    case K::TouchCancel:
        if (Touch* t = FindTouch(e.touchId)) {
            t->deltaPosition += e.position - t->position;
            t->position = e.position;
            // The touch stays in the list so the game can see its end during this frame; the next
            // BeginFrame removes it.
            t->phase = e.kind == K::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
            FollowFirstTouch(*t);
        }
        break;
    case K::KeyDown: {
        std::string k = Lower(e.key);
        if (!s.held.count(k)) s.down.insert(k);
        s.held.insert(k);
        break;
    }
    case K::KeyUp: {
        std::string k = Lower(e.key);
        if (s.held.count(k)) s.up.insert(k);
        s.held.erase(k);
        break;
    }
    case K::Text: s.text += e.key; break;
    case K::Quit: s.quit = true; break;
    case K::Tap:
    case K::Dump:
    case K::Resize: break; // carried out by whoever reads the script (engine/runtime/ScriptDriver)
    }
}

bool Input::BeginFrame(uint64_t frame) {
    auto& s = I();
    // Edges last one frame; ended touches leave; the rest become stationary.
    auto ended = [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; };
    // Must be read before the erase, which would bring another touch to the front.
    const bool firstLeft = !s.touches.empty() && ended(s.touches.front());
    std::erase_if(s.touches, ended);
    for (auto& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {0, 0};
        t.beganThisFrame = false;
    }
    // The touch that is first now carries the pointer from where it is.
    if (firstLeft && !s.touches.empty()) s.pointer = s.touches.front().position;
    for (int i = 0; i < 3; ++i) s.mouseDown[i] = s.mouseUp[i] = false;
    s.down.clear();
    s.up.clear();
    s.text.clear();
    s.scroll = {0, 0};
    if (s.source) {
        std::vector<InputEvent> events;
        // Polled after the clearing above; the other way round, the new edges would be wiped
        // before anyone could read them.
        s.source->Poll(frame, events);
        for (const auto& e : events) Apply(e);
    }
    // False once a Quit event has arrived, and it stays false until Reset.
    return !s.quit;
}

void Input::Reset() {
    auto& s = I();
    // The button map is configuration and outlives the reset. Everything else returns to its
    // defaults, including the source, which is destroyed and must be set again.
    auto buttons = std::move(s.buttons);
    s = InputState();
    s.buttons = std::move(buttons);
}

} // namespace bm
