/*
 * Secures a permission component in Awake and uses it in Start, with the player's flag as the
 * memory of having asked. The answer callbacks only log, so nothing here waits for the player's
 * decision.
 */
#include "game/platform/AndroidPController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "game/state/Player.h"

namespace bm {

BM_REGISTER_COMPONENT(AndroidPController, Behaviour) {}

void AndroidPController::Awake() {
    m_Instance = FindObjectOfType<PlatformPermissions>();
    if (m_Instance) return;
    GameObject* go = GameObject::Create("Android Permission");
    m_Instance = go->AddComponent<PlatformPermissions>();
    // Only an object made here is marked to survive scene loads; a component that was found keeps
    // its own lifetime.
    GameObject::DontDestroyOnLoad(go);
}

void AndroidPController::Start() {
    PlatformPermissions* permissions = m_Instance.Get();
    if (!permissions) {
        Log::Error("No instance of android permission override was found");
        SetEnabled(false);
        return;
    }
    Player* player = Player::Instance();
    if (permissions->HasPermission(Device::Permission::ExternalStorageWrite) || (player && player->HasAskedPermission))
        return;
    // The flag is set before the request, so a refusal or an unanswered request still counts as
    // asked. Without a player there is no flag, and the request is made whenever the permission is
    // missing.
    if (player) player->HasAskedPermission = true;
    permissions->RequestPermission(
        Device::Permission::ExternalStorageWrite, [] { Log::Info("Permission allowed"); },
        [] { Log::Info("Permission not allowed"); });
}

} // namespace bm
