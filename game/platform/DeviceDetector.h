#pragma once
// DeviceDetector: tells a phone from a tablet by the screen's diagonal.
//
//   if (DeviceDetector::CurrentPlatform() == DeviceDetector::Platform::Tablet) ...
//
// On first use: the diagonal in inches is sqrt((width / dpi)^2 + (height / dpi)^2) from the
// screen's pixel size (Renderer) and dots per inch (Device::Dpi; headless runs report
// Device::HeadlessDpi, 96), logged as "Getting device inches: " and the value; above 6.5
// inches it is a tablet, else a phone. The setting $BRUSHMONGER_DEVICE_CLASS ("phone" or
// "tablet", any case) overrides the class. The answer is kept for the rest of the run.
// Main thread only.

#include <string>

namespace bm {

class DeviceDetector {
public:
    enum class Platform { Phone = 0, Tablet = 1 };

    // Diagonals strictly above this many inches are tablets.
    static constexpr float TabletInches = 6.5f;
    static constexpr const char* OverrideVariable = "BRUSHMONGER_DEVICE_CLASS";

    static Platform CurrentPlatform();
    static const char* PlatformName(Platform platform);

    // The diagonal of a screen of width x height pixels at `dpi`, in 32-bit float.
    static float DiagonalInches(int width, int height, float dpi);
    static Platform Classify(float inches) { return inches > TabletInches ? Platform::Tablet : Platform::Phone; }

    // Forgets the kept answer, so the next CurrentPlatform() measures again (a new screen, tests).
    static void Reset();

private:
    static inline Platform platform = Platform::Phone;
    static inline bool initialized = false;
};

} // namespace bm
