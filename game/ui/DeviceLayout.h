#pragma once
// DeviceLayout: what the layout components ask of the device: is it a tablet, and which way is
// it held. The platform services register the answers with SetProviders: the orientation
// tracker does when it is created, with the device-class detector. Until then (and once the
// tracker is gone) the device reads as a phone held in landscape left.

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
