/*
 * Instantiates the phone or tablet canvas when the component awakes, unless a UI system is already
 * there.
 */
#include "game/ui/ActUILoader.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/data/SceneLoader.h"
#include "game/platform/DeviceDetector.h"
#include "game/ui/UISystem.h"

namespace bm {

BM_REGISTER_COMPONENT(ActUILoader, Behaviour) {}

void ActUILoader::Awake() {
    // Either check is enough to stop, since another canvas would bring a second UISystem.
    if (UISystem::instance() || FindObjectOfType<UISystem>(true)) return;
    bool phone = DeviceDetector::CurrentPlatform() == DeviceDetector::Platform::Phone;
    if (GameObject* ui = Instantiate(phone ? PhoneTemplate : TabletTemplate)) GameObject::DontDestroyOnLoad(ui);
}

} // namespace bm
