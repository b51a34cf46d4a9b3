#pragma once
// Window: the desktop window (SDL2) and its event pump. Created with an OpenGL flag so the
// renderer can attach a GLES 3 context; resizable and high-DPI aware.
//
// Events are turned into InputEvents (positions flipped to a bottom-left origin) and handed
// to the Input module through WindowInputSource. Closing the window or Ctrl+Q asks to quit.

#include "engine/core/Status.h"
#include "engine/input/Input.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>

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
};

// Input source reading the window's events.
class WindowInputSource : public InputSource {
public:
    void Poll(uint64_t frame, std::vector<InputEvent>& out) override;
};

} // namespace bm
