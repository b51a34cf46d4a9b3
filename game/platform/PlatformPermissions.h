#pragma once
// PlatformPermissions: the platform's permission component — whether a permission is held,
// and a request answered through one of two callbacks (Device's permissions underneath).

#include "engine/core/Behaviour.h"
#include "engine/platform/Device.h"

#include <functional>

namespace bm {

class PlatformPermissions : public Behaviour {
public:
    bool HasPermission(Device::Permission permission) const { return Device::HasPermission(permission); }
    void RequestPermission(Device::Permission permission, const std::function<void()>& onGranted,
                           const std::function<void()>& onDenied) const;
};

} // namespace bm
