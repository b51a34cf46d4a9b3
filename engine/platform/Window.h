#pragma once
// Window: the desktop window (SDL2) and its event pump. Created with an OpenGL flag so the
// renderer can attach a GLES 3 context; resizable and high-DPI aware.
//
// Open fails with "no display found ...; run with --headless ..." when SDL finds no display;
// SDL's invisible fallback drivers ("offscreen", "dummy") are taken only when SDL_VIDEODRIVER
// names them.
//
// Events are turned into InputEvents (positions in drawable pixels from the bottom-left) and
// handed to the Input module through WindowInputSource. Closing the window or Ctrl+Q asks to
// quit.
//
// Touch has one path: SDL's finger events become touches, and Input moves the pointer and
// presses "Fire1" with the first touch. The mouse events SDL makes up from touches
// (SDL_TOUCH_MOUSEID) and the touches it makes up from the mouse (SDL_MOUSE_TOUCHID) are
// dropped, so a finger counts once, as a touch, and a mouse once, as the mouse.

#include "engine/core/Status.h"
#include "engine/input/InputSource.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

union SDL_Event;

namespace bm {

struct WindowConfig {
    std::string title = "Brushmonger";
    int width = 1280;
    int height = 720;
};

class Window {
public:
    static Status Open(const WindowConfig& config);
    static void Close();
    static bool IsOpen();
    // SDL_Window* of the open window, or null.
    static void* NativeHandle();
    // Size in window coordinates and in drawable pixels.
    static glm::ivec2 Size();
    static glm::ivec2 DrawableSize();
    // Reads pending SDL events into `out` (called by WindowInputSource every frame).
    static void PumpEvents(std::vector<InputEvent>& out);
    // One SDL event as the game sees it, for a window of `size` (window units) that shows
    // `pixels` drawable pixels; false for an event the game does not take.
    static bool TranslateEvent(const SDL_Event& ev, glm::ivec2 size, glm::ivec2 pixels, InputEvent& out);
};

// Input source reading the window's events.
class WindowInputSource : public InputSource {
public:
    void Poll(uint64_t frame, std::vector<InputEvent>& out) override;
};

} // namespace bm
