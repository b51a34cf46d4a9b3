/*
 * Swaps one scene object for a fresh template copy in a single pass during Awake. A missing
 * original or template is logged and ends the pass before anything is destroyed.
 */
#include "game/platform/CharacterQuillSwapper.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneLoader.h"

namespace bm {

BM_REGISTER_COMPONENT(CharacterQuillSwapper, Behaviour) {
    t.Field("original", &CharacterQuillSwapper::original);
    t.Field("prefab", &CharacterQuillSwapper::prefab);
}

void CharacterQuillSwapper::Awake() {
    GameObject* old = original.Get();
    if (!old) {
        Log::Error("CharacterQuillSwapper on {}: no original to replace", gameObject()->name);
        return;
    }
    // The template is checked before the scene's object goes.
    auto templ = Resources::LoadTemplate(prefab);
    if (!templ) {
        Log::Error("CharacterQuillSwapper on {}: no template \"{}\"; keeping {}", gameObject()->name, prefab, old->name);
        return;
    }
    // Parent, position and rotation are copied out before Destroy, because the old object must not
    // be relied on after it. The scale is not carried over.
    Transform* parent = old->transform()->parent();
    const glm::vec3 localPosition = old->transform()->localPosition;
    const glm::quat localRotation = old->transform()->localRotation;
    Object::Destroy(old);
    GameObject* copy = Instantiate(*templ, parent);
    // The original is already given up here; a null copy only means there is nothing left to
    // place.
    if (!copy) return;
    copy->transform()->localPosition = localPosition;
    copy->transform()->SetRotation(localRotation);
}

} // namespace bm
