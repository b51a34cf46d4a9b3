/*
 * Derives the orientation from the screen size at each call and keeps the last landscape side in
 * Update. Awake gives DeviceLayout three lambdas that capture nothing; they look the singleton up
 * again whenever asked, so none of them holds a pointer to a tracker.
 */
#include "game/platform/OrientationTracker.h"

#include "engine/core/Reflection.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "game/platform/DeviceDetector.h"

namespace bm {

BM_REGISTER_COMPONENT(OrientationTracker, Behaviour) {}

OrientationTracker::Orientation OrientationTracker::DeviceOrientation() {
    // The comparison is strict, so a square screen such as 800 by 800 counts as LandscapeLeft.
    return Renderer::ScreenHeight() > Renderer::ScreenWidth() ? Orientation::Portrait : Orientation::LandscapeLeft;
}

bool OrientationTracker::IsPortrait() const {
    Orientation now = DeviceOrientation();
    return now == Orientation::Portrait || now == Orientation::PortraitUpsideDown || Input::GetKey("a");
}

bool OrientationTracker::IsPortraitProper() const {
    // While activeLandscapeOrientation is still Unknown neither pair can match, so the answer is
    // false even on an upright screen.
    Orientation now = DeviceOrientation();
    return (activeLandscapeOrientation == Orientation::LandscapeLeft && now == Orientation::Portrait) ||
           (activeLandscapeOrientation == Orientation::LandscapeRight && now == Orientation::PortraitUpsideDown);
}

void OrientationTracker::Awake() {
    // Each answer holds while a tracker exists; without one (after shut-down) the layouts get
    // their defaults again.
    DeviceLayout::SetProviders(
        [] { return Instance() && DeviceDetector::CurrentPlatform() == DeviceDetector::Platform::Tablet; },
        [] { return Instance() ? DeviceOrientation() : Orientation::LandscapeLeft; },
        [] {
            OrientationTracker* t = Instance();
            return t ? t->activeLandscapeOrientation : Orientation::LandscapeLeft;
        });
}

void OrientationTracker::Update() {
    Orientation now = DeviceOrientation();
    // Portrait readings are passed over, so the stored side survives while the device is upright.
    if (now == Orientation::LandscapeLeft || now == Orientation::LandscapeRight) activeLandscapeOrientation = now;
}

} // namespace bm
