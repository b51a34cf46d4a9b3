#pragma once
// Device: what the game asks of the device it runs on beyond the window: the screen's dots
// per inch, the pictures folder and saving an image into an album of it, permissions, and
// opening an address in the browser, the gyroscope. On desktop every permission is granted,
// and there is no gyroscope: switching it on is accepted and the attitude stays the identity.
//
//   float dpi = Device::Dpi();                                  // HeadlessDpi without a window
//   Device::SaveImageToGallery(pngBytes, "Sunset_1", "Brushmonger", "png");
//
// The pictures folder is $XDG_PICTURES_DIR, else the XDG_PICTURES_DIR line of
// $XDG_CONFIG_HOME/user-dirs.dirs (~/.config/user-dirs.dirs), else ~/Pictures; an album is a
// folder inside it. Main thread only.

#include "engine/core/Status.h"

#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace bm {

class Device {
public:
    // Reported when no window is open (headless runs) or the display does not say: the
    // conventional desktop density, so a 1280 x 720 screen is 15.3 inches across.
    static constexpr float HeadlessDpi = 96.0f;

    // Diagonal dots per inch of the display showing the window; HeadlessDpi without one.
    static float Dpi();
    // True where typing brings up an on-screen keyboard that covers part of the screen (touch
    // devices); false on a desktop and without a window.
    static bool HasScreenKeyboard();

    // The user's pictures folder (not created here).
    static std::string PicturesFolder();
    // Writes `bytes` (an encoded image of type `fileType`, such as "png") as
    // PicturesFolder()/album/fileName.fileType, creating the album; a file of that name is
    // replaced. `album`, `fileName` and `fileType` must each be one plain file-name part
    // (Paths::IsSafeRelative, no "/"); anything else is refused with an error.
    static Status SaveImageToGallery(std::span<const uint8_t> bytes, const std::string& fileName,
                                     const std::string& album, const std::string& fileType);

    enum class Permission { ExternalStorageWrite };
    // Whether the permission is held; always on desktop.
    static bool HasPermission(Permission permission);
    // Asks for the permission and answers through `granted` (at once on desktop).
    static void RequestPermission(Permission permission, const std::function<void(bool granted)>& answer);

    // Opens `url` in the user's browser (SDL_OpenURL); false if that failed.
    static bool OpenURL(const std::string& url);

    // Whether the screen may go dark after the system's idle time (true) or never (false).
    static void SetScreenSleep(bool followSystem);
    static bool ScreenSleep();
    // The window fills its display (desktop only); false without a window or if that failed.
    static bool SetFullScreen(bool on);
    static bool FullScreen();

    // The gyroscope: switched on by whoever reads the attitude. Attitude is the device's
    // orientation in the sensor's own convention (x, y, z, w); the identity on desktop.
    static void SetGyroEnabled(bool enabled);
    static bool GyroEnabled();
    static glm::quat GyroAttitude();
};

} // namespace bm
