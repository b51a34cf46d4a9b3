/*
 * Builds a UI object in a fixed order: the transform is replaced before parenting, and
 * construction is finished last, when the object already has its place in the tree.
 */
#include "engine/ui/UIObject.h"

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

namespace bm {

GameObject* CreateUIObject(const std::string& name, RectTransform* parent) {
    GameObject* go = World::NewGameObject(name, parent ? parent->gameObject()->scene() : nullptr, true);
    World::ReplaceTransform(go, std::make_unique<RectTransform>());
    if (parent) go->transform()->SetParent(parent, false);
    World::FinishConstruction(go);
    return go;
}

} // namespace bm
