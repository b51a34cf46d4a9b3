/*
 * Turns the screen's size and density into a phone or tablet answer, measured once and then served
 * from static state shared by its callers. An environment variable can replace the measured class
 * before it is kept, and Reset makes the next query measure and read the variable again.
 */
#include "game/platform/DeviceDetector.h"

#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/render/Renderer.h"

#include <cmath>
#include <cstdlib>
#include <strings.h>

namespace bm {

float DeviceDetector::DiagonalInches(int width, int height, float dpi) {
    // The negated comparison refuses NaN as well as zero and negative densities; the 0 inches
    // returned then classify as a phone.
    if (!(dpi > 0)) return 0;
    float w = static_cast<float>(width) / dpi, h = static_cast<float>(height) / dpi;
    // For example, 1920 x 1080 at 320 dpi is 6.0 by 3.375 inches, a diagonal of about 6.88, which
    // classifies as a tablet.
    return std::sqrt(w * w + h * h);
}

const char* DeviceDetector::PlatformName(Platform p) { return p == Platform::Tablet ? "Tablet" : "Phone"; }

DeviceDetector::Platform DeviceDetector::CurrentPlatform() {
    if (initialized) return platform;
    float inches = DiagonalInches(Renderer::ScreenWidth(), Renderer::ScreenHeight(), Device::Dpi());
    Log::Info("Getting device inches: {}", inches);
    platform = Classify(inches);
    // An empty variable counts as unset. An unknown word only warns, and the measured class stays.
    if (const char* setting = std::getenv(OverrideVariable); setting && *setting) {
        if (strcasecmp(setting, "phone") == 0) platform = Platform::Phone;
        else if (strcasecmp(setting, "tablet") == 0) platform = Platform::Tablet;
        else Log::Warning("{}=\"{}\" is neither \"phone\" nor \"tablet\"; ignored", OverrideVariable, setting);
        Log::Info("Device class: {} ({})", PlatformName(platform), OverrideVariable);
    }
    initialized = true;
    return platform;
}

void DeviceDetector::Reset() { initialized = false; }

} // namespace bm
