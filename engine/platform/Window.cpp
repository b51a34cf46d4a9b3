/*
 * Owns the single SDL window and turns SDL's events into the game's InputEvents. Open starts the
 * video subsystem, checks that the driver really shows something and creates the window; Close
 * undoes both steps. Each poll goes from WindowInputSource to PumpEvents, which measures the
 * window and passes each pending event through TranslateEvent. The static methods share gWindow,
 * whose being non-null is what counts as open.
 */
#include "engine/platform/Window.h"

#include "engine/core/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace bm {
namespace {

SDL_Window* gWindow = nullptr;

// Gives SDL's key name in lower case, so "Left Shift" becomes "left shift". The lambda takes
// unsigned char because tolower is undefined for negative values, which bytes of non-ASCII names
// can be.
std::string KeyName(SDL_Keycode key) {
    std::string n = SDL_GetKeyName(key);
    std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return n;
}

// SDL counts left, middle, right as 1, 2, 3 while the game uses 0 for left, 1 for right and 2 for
// middle. Other buttons give -1, which makes TranslateEvent drop the event.
int MouseButton(uint8_t b) {
    switch (b) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
    }
}

// SDL falls back to a driver that shows nothing ("offscreen", "dummy") when it finds no
// display; such a window is used only when SDL_VIDEODRIVER asked for it by name.
bool ShowsNothingUnasked(const char* driver) {
    if (!driver || (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0)) return false;
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    return !asked || SDL_strcasecmp(asked, driver) != 0;
}

Status NoDisplay(const std::string& detail) {
    return Status::Error("no display found (" + detail + "); run with --headless to play without a window");
}

} // namespace

Status Window::Open(const WindowConfig& config) {
    // A second Open succeeds without looking at `config`; the existing window keeps its title and
    // size.
    if (gWindow) return Status::Ok();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return NoDisplay(SDL_GetError());
    if (const char* driver = SDL_GetCurrentVideoDriver(); ShowsNothingUnasked(driver)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return NoDisplay(std::string("SDL offers only its \"") + driver + "\" video driver");
    }
    // SDL reads these attributes while creating the window, so they have to be set before
    // SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    gWindow = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width,
                               config.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!gWindow) {
        // Copied before the subsystem shuts down, since later SDL calls may replace the error
        // text.
        std::string err = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return Status::Error("the window could not be created: " + err);
    }
    Log::Info("Window opened ({}x{}, video driver {})", config.width, config.height, SDL_GetCurrentVideoDriver());
    return Status::Ok();
}

// Does nothing when no window is open, so the subsystem is released once for each successful Open.
void Window::Close() {
    if (!gWindow) return;
    SDL_DestroyWindow(gWindow);
    gWindow = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool Window::IsOpen() { return gWindow != nullptr; }
void* Window::NativeHandle() { return gWindow; }

glm::ivec2 Window::Size() {
    int w = 0, h = 0;
    if (gWindow) SDL_GetWindowSize(gWindow, &w, &h);
    return {w, h};
}

glm::ivec2 Window::DrawableSize() {
    int w = 0, h = 0;
    if (gWindow) SDL_GL_GetDrawableSize(gWindow, &w, &h);
    return {w, h};
}

// Appends to `out` without clearing it. Both sizes are read once per call, so the events of one
// batch share the same scale and a resize takes effect from the next call.
void Window::PumpEvents(std::vector<InputEvent>& out) {
    glm::ivec2 size = Size();
    glm::ivec2 pixels = DrawableSize();
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        InputEvent e;
        if (TranslateEvent(ev, size, pixels, e)) out.push_back(std::move(e));
    }
}

// Works from its arguments alone and never touches gWindow, so it can be called without an open
// window. When it returns false, `e` is to be ignored.
bool Window::TranslateEvent(const SDL_Event& ev, glm::ivec2 size, glm::ivec2 pixels, InputEvent& e) {
    using K = InputEvent::Kind;
    // Drawable pixels per window unit. With a 1280x720 window showing 2560x1440 pixels the scale
    // is 2, and a mouse at (100, 50) lands at (200, 1440 - 100) = (200, 1340). A size of zero
    // falls back to 1 instead of dividing by it.
    glm::vec2 scale{size.x > 0 ? float(pixels.x) / float(size.x) : 1.0f, size.y > 0 ? float(pixels.y) / float(size.y) : 1.0f};
    // SDL has a top-left origin in window units; the game uses drawable pixels from the bottom-left.
    auto toScreen = [&](float x, float y) { return glm::vec2(x * scale.x, float(pixels.y) - y * scale.y); };
    switch (ev.type) {
    case SDL_QUIT: e.kind = K::Quit; return true;
    case SDL_MOUSEMOTION:
        if (ev.motion.which == SDL_TOUCH_MOUSEID) return false;
        e.kind = K::PointerMove;
        e.position = toScreen(float(ev.motion.x), float(ev.motion.y));
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (ev.button.which == SDL_TOUCH_MOUSEID || MouseButton(ev.button.button) < 0) return false;
        e.kind = ev.type == SDL_MOUSEBUTTONDOWN ? K::MouseDown : K::MouseUp;
        e.button = MouseButton(ev.button.button);
        e.position = toScreen(float(ev.button.x), float(ev.button.y));
        return true;
    case SDL_MOUSEWHEEL:
        e.kind = K::Scroll;
        e.scroll = {float(ev.wheel.x), float(ev.wheel.y)};
        return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        if (ev.tfinger.touchId == SDL_MOUSE_TOUCHID) return false;
        e.kind = ev.type == SDL_FINGERDOWN ? K::TouchDown : ev.type == SDL_FINGERUP ? K::TouchUp : K::TouchMove;
        e.touchId = static_cast<int>(ev.tfinger.fingerId);
        // Finger positions are normalised to the window, top-left origin.
        e.position = {ev.tfinger.x * float(pixels.x), (1.0f - ev.tfinger.y) * float(pixels.y)};
        return true;
    case SDL_KEYDOWN:
        // A held key gives a single KeyDown, not one for each automatic repeat.
        if (ev.key.repeat) return false;
        // Quit replaces the KeyDown here, yet releasing the key still sends a KeyUp for "q".
        if (ev.key.keysym.sym == SDLK_q && (ev.key.keysym.mod & KMOD_CTRL)) {
            e.kind = K::Quit;
            return true;
        }
        e.kind = K::KeyDown;
        e.key = KeyName(ev.key.keysym.sym);
        return true;
    case SDL_KEYUP:
        e.kind = K::KeyUp;
        e.key = KeyName(ev.key.keysym.sym);
        return true;
    case SDL_TEXTINPUT:
        // For Text events `key` carries the typed UTF-8 text, not a key name, and keeps its case.
        e.kind = K::Text;
        e.key = ev.text.text;
        return true;
    default: return false;
    }
}

void WindowInputSource::Poll(uint64_t, std::vector<InputEvent>& out) { Window::PumpEvents(out); }

} // namespace bm
