/*
 * Passes a permission request on to Device and turns the yes-or-no answer into one of two
 * callbacks; an empty callback is skipped, so a caller may supply just one.
 */
#include "game/platform/PlatformPermissions.h"

#include "engine/core/Reflection.h"

namespace bm {

BM_REGISTER_COMPONENT(PlatformPermissions, Behaviour) {}

void PlatformPermissions::RequestPermission(Device::Permission permission, const std::function<void()>& onGranted,
                                            const std::function<void()>& onDenied) const {
    Device::RequestPermission(permission, [&](bool granted) {
        const std::function<void()>& answer = granted ? onGranted : onDenied;
        if (answer) answer();
    });
}

} // namespace bm
