#pragma once
// DeviceLayout: what the layout components ask of the device: is it a tablet, and which way is
// it held. The platform services (the device-class detector and the orientation tracker)
// register the answers with SetProviders; until they do, the device reads as a phone held in
// landscape left, which is also what a desktop window reports.

#include <functional>

namespace bm {

class DeviceLayout {
public:
    // Device orientation codes.
    enum class Orientation { Unknown = 0, Portrait = 1, PortraitUpsideDown = 2, LandscapeLeft = 3, LandscapeRight = 4 };

    static bool IsTablet();
    static Orientation DeviceOrientation();
    // The last landscape orientation the device reported.
    static Orientation ActiveLandscapeOrientation();

    // Empty functions fall back to the defaults above.
    static void SetProviders(std::function<bool()> isTablet, std::function<Orientation()> deviceOrientation,
                             std::function<Orientation()> activeLandscapeOrientation);
};

} // namespace bm
