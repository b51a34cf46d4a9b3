#pragma once
// OrientationTracker: remembers which landscape side the device was last turned to, and
// answers the upright tests the feed and the layouts ask. A global singleton (slot 8). When
// it is created it registers itself, with DeviceDetector, as DeviceLayout's providers; they
// answer with DeviceLayout's defaults once no tracker exists.
//
// The device orientation on desktop follows the screen's aspect: taller than wide is
// portrait, otherwise landscape left.

#include "game/common/MonoSingleton.h"
#include "game/ui/DeviceLayout.h"

namespace bm {

class OrientationTracker : public MonoSingleton<OrientationTracker> {
public:
    using Orientation = DeviceLayout::Orientation;

    // The last landscape orientation seen; Unknown until one has been.
    Orientation activeLandscapeOrientation = Orientation::Unknown;

    // What the device reports now.
    static Orientation DeviceOrientation();
    // Held portrait or upside down, or the key "a" held (a desk-testing aid).
    bool IsPortrait() const;
    // Portrait after landscape left, or upside down after landscape right.
    bool IsPortraitProper() const;

    void Awake() override;
    // Takes a landscape orientation the device reports.
    void Update() override;
};

} // namespace bm
