#pragma once
// CanvasGroup: fades, disables or lets the pointer through a whole UI subtree at once.
// Groups multiply down the hierarchy until one with ignoreParentGroups.

#include "engine/core/Behaviour.h"

namespace bm {

class GameObject;

class CanvasGroup : public Behaviour {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // Product of the alphas of the enabled groups on and above `go`.
    static float AlphaAt(const GameObject* go);
    // False if any enabled group on or above `go` is not interactable.
    static bool InteractableAt(const GameObject* go);
    // False if any enabled group on or above `go` does not block raycasts.
    static bool BlocksRaycastsAt(const GameObject* go);
};

} // namespace bm
