/*
 * Answers layout questions through three replaceable callbacks, with a fixed default for each one
 * that is empty.
 */
#include "game/ui/DeviceLayout.h"

namespace bm {

namespace {
struct Providers {
    std::function<bool()> isTablet;
    std::function<DeviceLayout::Orientation()> device;
    std::function<DeviceLayout::Orientation()> landscape;
};
Providers& P() {
    // Built on first use, so providers can be registered even while other static objects are being
    // initialised.
    static Providers p;
    return p;
}
} // namespace

bool DeviceLayout::IsTablet() { return P().isTablet ? P().isTablet() : false; }

DeviceLayout::Orientation DeviceLayout::DeviceOrientation() { return P().device ? P().device() : Orientation::LandscapeLeft; }

DeviceLayout::Orientation DeviceLayout::ActiveLandscapeOrientation() { return P().landscape ? P().landscape() : Orientation::LandscapeLeft; }

// Replaces all three at once: an empty argument clears the earlier callback instead of keeping it.
void DeviceLayout::SetProviders(std::function<bool()> isTablet, std::function<Orientation()> deviceOrientation,
                                std::function<Orientation()> activeLandscapeOrientation) {
    P() = {std::move(isTablet), std::move(deviceOrientation), std::move(activeLandscapeOrientation)};
}

} // namespace bm
