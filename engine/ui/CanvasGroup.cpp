/*
 * Answers what the CanvasGroups on and above an object add up to. The three queries share
 * VisitGroups, which walks up the parents, and each passes a callback that gathers its value and
 * says whether to go on. With no enabled group on the way, alpha is 1 and both flags are true.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace bm {

BM_REGISTER_COMPONENT(CanvasGroup, Behaviour) {
    t.Field("alpha", &CanvasGroup::alpha);
    t.Field("interactable", &CanvasGroup::interactable);
    t.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    t.Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

namespace {
// Visits the enabled groups from `go` upwards until a group ignores its parents; stops when fn returns false.
template <typename Fn> void VisitGroups(const GameObject* go, Fn fn) {
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        // `done` ends the visit at once, while `stop` still lets the other groups on the same
        // object count before the walk ends.
        bool stop = false, done = false;
        t->gameObject()->ForEachComponent<CanvasGroup>([&](CanvasGroup* g) {
            if (done || !g->enabled()) return;
            if (!fn(g)) {
                done = true;
                return;
            }
            stop = stop || g->ignoreParentGroups;
        });
        if (done || stop) return;
    }
}
} // namespace

float CanvasGroup::AlphaAt(const GameObject* go) {
    float a = 1.0f;
    VisitGroups(go, [&](CanvasGroup* g) {
        // Two nested groups at 0.5 give 0.25.
        a *= g->alpha;
        return true;
    });
    return a;
}

bool CanvasGroup::InteractableAt(const GameObject* go) {
    bool ok = true;
    VisitGroups(go, [&](CanvasGroup* g) {
        // Overwriting is enough: the first false ends the walk, so it is the value returned.
        ok = g->interactable;
        return ok;
    });
    return ok;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject* go) {
    bool ok = true;
    VisitGroups(go, [&](CanvasGroup* g) {
        ok = g->blocksRaycasts;
        return ok;
    });
    return ok;
}

} // namespace bm
