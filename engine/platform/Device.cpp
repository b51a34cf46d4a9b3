/*
 * Answers device questions on desktop through SDL, the environment and the file system. Calls that
 * concern the window fetch its handle anew and fall back when there is none. Saving an image finds
 * the pictures folder, creates the album inside it and writes the file, stopping at the first step
 * that fails. Gyroscope and screen sleep settings are remembered in two file-level flags so they
 * can be read back.
 */
#include "engine/platform/Device.h"

#include "engine/core/Log.h"
#include "engine/data/FileUtil.h"
#include "engine/data/Paths.h"
#include "engine/platform/Window.h"

#include <SDL.h>

#include <cstdlib>
#include <fstream>

namespace bm {

namespace {

bool deviceGyroEnabled = false;
bool deviceScreenSleep = true;

std::string EnvOr(const char* name, const std::string& fallback) {
    const char* v = std::getenv(name);
    // A variable set to nothing counts as unset.
    return v && *v ? std::string(v) : fallback;
}

// The value of XDG_PICTURES_DIR in a user-dirs.dirs file ("$HOME/Pictures" style), or "".
std::string PicturesFromUserDirs(const std::string& file, const std::string& home) {
    // A file that cannot be opened yields no lines, so it ends in the same empty result as one
    // without the key.
    std::ifstream in(file);
    std::string line;
    const std::string key = "XDG_PICTURES_DIR=\"";
    while (std::getline(in, line)) {
        if (line.rfind(key, 0) != 0) continue;
        size_t end = line.rfind('"');
        // The key is 18 characters long including its opening quote, so an empty value has its
        // closing quote at index 18, and a line without one finds the opening quote at 17.
        if (end <= key.size()) return "";
        std::string value = line.substr(key.size(), end - key.size());
        // Replaces the five characters of $HOME: with home /home/me, "$HOME/Pictures" becomes
        // /home/me/Pictures. The line below turns down what is still not an absolute path.
        if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
        return value.empty() || value[0] != '/' ? "" : value;
    }
    return "";
}

bool IsPlainName(const std::string& name) {
    // Without a separator, a name cannot lead out of the folder it is joined to.
    return Paths::IsSafeRelative(name) && name.find('/') == std::string::npos;
}

} // namespace

float Device::Dpi() {
    auto* window = static_cast<SDL_Window*>(Window::NativeHandle());
    if (!window) return HeadlessDpi;
    float ddpi = 0;
    int display = SDL_GetWindowDisplayIndex(window);
    // Written as !(ddpi > 0) so that NaN is turned down along with zero and negative values.
    if (display < 0 || SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) != 0 || !(ddpi > 0)) return HeadlessDpi;
    return ddpi;
}

bool Device::HasScreenKeyboard() { return Window::NativeHandle() && SDL_HasScreenKeyboardSupport() == SDL_TRUE; }

std::string Device::PicturesFolder() {
    if (const char* v = std::getenv("XDG_PICTURES_DIR"); v && *v) return v;
    std::string home = EnvOr("HOME", "/tmp");
    std::string config = EnvOr("XDG_CONFIG_HOME", home + "/.config");
    std::string fromFile = PicturesFromUserDirs(config + "/user-dirs.dirs", home);
    return fromFile.empty() ? home + "/Pictures" : fromFile;
}

Status Device::SaveImageToGallery(std::span<const uint8_t> bytes, const std::string& fileName,
                                  const std::string& album, const std::string& fileType) {
    // Checked before the folder is created, so a refused call leaves nothing on disk.
    if (!IsPlainName(album) || !IsPlainName(fileName) || !IsPlainName(fileType))
        return Status::Error("gallery: \"" + album + "/" + fileName + "." + fileType + "\" is not a plain file name");
    std::string folder = Paths::Join(PicturesFolder(), album);
    if (Status s = CreateDirectories(folder); !s) return s;
    std::string path = Paths::Join(folder, fileName + "." + fileType);
    if (Status s = WriteFileAtomic(path, bytes.data(), bytes.size()); !s) return s;
    Log::Info("Saved image to gallery: {}", path);
    return Status::Ok();
}

bool Device::HasPermission(Permission) { return true; }

void Device::RequestPermission(Permission permission, const std::function<void(bool granted)>& answer) {
    // The answer runs before this call returns, so callers must be ready for it at once. An empty
    // function is allowed.
    if (answer) answer(HasPermission(permission));
}

bool Device::OpenURL(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    Log::Warning("Could not open {}: {}", url, SDL_GetError());
    return false;
}

void Device::SetScreenSleep(bool followSystem) {
    deviceScreenSleep = followSystem;
    if (followSystem) SDL_EnableScreenSaver();
    else SDL_DisableScreenSaver();
}
bool Device::ScreenSleep() { return deviceScreenSleep; }

bool Device::SetFullScreen(bool on) {
    auto* window = static_cast<SDL_Window*>(Window::NativeHandle());
    if (!window) return false;
    // The desktop variant covers the display at its current resolution instead of changing the
    // video mode.
    if (SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning("Could not switch full screen {}: {}", on ? "on" : "off", SDL_GetError());
        return false;
    }
    return true;
}

bool Device::FullScreen() {
    auto* window = static_cast<SDL_Window*>(Window::NativeHandle());
    // This SDL flag spans several bits, one of them shared with ordinary full screen, so a plain
    // non-zero test would match that mode too.
    return window && (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

// Desktop devices carry no attitude sensor, so the attitude never moves.
void Device::SetGyroEnabled(bool enabled) { deviceGyroEnabled = enabled; }
bool Device::GyroEnabled() { return deviceGyroEnabled; }
// The constructor takes w first, so this is the identity.
glm::quat Device::GyroAttitude() { return glm::quat(1.0f, 0.0f, 0.0f, 0.0f); }

} // namespace bm
