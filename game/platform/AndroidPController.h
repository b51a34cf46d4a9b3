#pragma once
// AndroidPController: asks once per run for the permission to write to external storage
// (where exported pictures go), through the platform's permission component. On desktop the
// permission is always held (Device), so nothing is asked.
//
// When created it finds the scene's PlatformPermissions, or makes an object "Android
// Permission" carrying one, kept across scene loads. When started: without one it logs "No
// instance of android permission override was found" and disables itself; with the
// permission held or Player::HasAskedPermission set it does nothing; otherwise it sets
// HasAskedPermission, asks, and logs "Permission allowed" or "Permission not allowed".

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/platform/PlatformPermissions.h"

namespace bm {

class AndroidPController : public Behaviour {
public:
    Ref<PlatformPermissions> m_Instance;

    void Awake() override;
    void Start() override;
};

} // namespace bm
