/*
 * Looks up tagged scene objects once in Start and keeps references to them, without changing the
 * objects.
 */
#include "game/platform/HatToggler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

namespace bm {

BM_REGISTER_COMPONENT(HatToggler, Behaviour) { t.Field("packs", &HatToggler::packs); }

void HatToggler::Start() {
    for (const std::string& tag : packs) {
        std::vector<Ref<GameObject>> pack;
        for (GameObject* go : GameObject::FindGameObjectsWithTag(tag)) pack.emplace_back(go);
        // Pushed even when no object has the tag, so that the lists stay aligned with packs.
        objectList.push_back(std::move(pack));
    }
}

} // namespace bm
