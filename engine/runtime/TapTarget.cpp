/*
 * Turns an object path into the screen point where a tap would reach that object, or into an error
 * saying why it cannot. Find() walks the path through the loaded scenes; Resolve() then picks the
 * UI route for a RectTransform under a Canvas and the world route for the rest. Both routes aim at
 * the centre of what the object shows, require the point to be on the screen, and then cast there
 * to confirm that the object or something below it is hit first.
 */
#include "engine/runtime/TapTarget.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

#include <fmt/format.h>

#include <limits>
#include <optional>
#include <vector>

namespace bm {
namespace {

// Empty parts are kept so that Find() can reject them: "A//B" gives "A", "", "B", and an empty
// path gives one empty part.
std::vector<std::string> SplitTapPath(const std::string& path) {
    std::vector<std::string> parts;
    size_t from = 0;
    for (;;) {
        size_t slash = path.find('/', from);
        parts.push_back(path.substr(from, slash == std::string::npos ? std::string::npos : slash - from));
        if (slash == std::string::npos) return parts;
        from = slash + 1;
    }
}

struct TapBounds {
    // The box starts inside out, so the first point added becomes both min and max. The centre
    // means nothing while any is false.
    glm::vec3 min{std::numeric_limits<float>::max()};
    glm::vec3 max{std::numeric_limits<float>::lowest()};
    bool any = false;
    void Add(const glm::vec3& p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
        any = true;
    }
};

void AddTapRendererBounds(GameObject* go, TapBounds& b) {
    auto* renderer = go->GetComponent<MeshRenderer>();
    auto* filter = go->GetComponent<MeshFilter>();
    if (!renderer || !renderer->enabled() || !filter || !filter->mesh) return;
    Bounds local = filter->mesh->bounds();
    for (int i = 0; i < 8; ++i) {
        // The three bits of i choose min or max per axis: i = 5 gives (max.x, min.y, max.z). All
        // eight corners are transformed because a rotated box can have its world extremes at any
        // of them.
        glm::vec3 corner{(i & 1) ? local.max.x : local.min.x, (i & 2) ? local.max.y : local.min.y, (i & 4) ? local.max.z : local.min.z};
        b.Add(go->transform()->TransformPoint(corner));
    }
}

void AddTapColliderBounds(GameObject* go, TapBounds& b) {
    for (Collider* c : go->GetComponents<Collider>()) {
        if (!c->enabled()) continue;
        // Two opposite support points per axis are enough to span the collider's box, whatever its
        // shape.
        for (int axis = 0; axis < 3; ++axis) {
            glm::vec3 d{0.0f};
            d[axis] = 1.0f;
            b.Add(c->Support(d));
            b.Add(c->Support(-d));
        }
    }
}

std::string TapPointText(glm::vec2 p) { return fmt::format("({:.0f}, {:.0f})", p.x, p.y); }

bool TapIsUnder(GameObject* hit, const GameObject* target) {
    // A hit on a descendant counts, so a button can be tapped through its label.
    return hit && hit->transform()->IsChildOf(target->transform());
}

std::string TapPathOf(GameObject* go) {
    std::string path = go->name;
    for (Transform* t = go->transform()->parent(); t; t = t->parent()) path = t->gameObject()->name + "/" + path;
    return path;
}

bool TapOnScreen(glm::vec2 p) {
    glm::vec2 size = Canvas::ScreenSize();
    // The upper edges are exclusive: on a screen 800 wide, x = 799.5 is inside and x = 800 is not.
    return p.x >= 0 && p.y >= 0 && p.x < size.x && p.y < size.y;
}

Result<glm::vec2> TapUiPoint(GameObject* go, RectTransform* rt, const std::string& path) {
    Canvas* canvas = go->GetComponentInParent<Canvas>();
    auto corners = rt->GetWorldCorners();
    // Corners 0 and 2 lie diagonally opposite, so their mean is the centre even of a rotated
    // rectangle.
    glm::vec3 centre = (corners[0] + corners[2]) * 0.5f;
    glm::vec2 point{centre.x, centre.y};
    // Without a projection the canvas's world coordinates are used directly as screen pixels.
    if (const ScreenProjection* proj = canvas ? canvas->rootCanvas()->hitProjection() : nullptr) {
        glm::vec4 clip = proj->viewProjection * glm::vec4(centre, 1.0f);
        // Tested before the division: w of 0 has no quotient, and a negative w would mirror the
        // point onto a plausible place on the screen.
        if (clip.w <= 0.0f) return Status::Error("\"" + path + "\" is occluded: it is behind the camera of its canvas");
        glm::vec2 ndc = glm::vec2(clip) / clip.w;
        // Maps -1..1 to the viewport: ndc (0.5, -0.5) in a viewport at (0, 0) sized 800 x 600
        // becomes (0.75 * 800, 0.25 * 600) = (600, 150).
        point = glm::vec2(proj->viewport.x, proj->viewport.y) + (ndc * 0.5f + 0.5f) * glm::vec2(proj->viewport.z, proj->viewport.w);
    }
    if (!TapOnScreen(point)) return Status::Error("\"" + path + "\" is occluded: its point " + TapPointText(point) + " is off the screen");
    std::vector<RaycastResult> hits = EventSystem::RaycastAll(point);
    GameObject* top = hits.empty() ? nullptr : hits.front().gameObject.Get();
    // An empty hit list gives a null top, which fails here too.
    if (!TapIsUnder(top, go))
        return Status::Error("\"" + path + "\" is occluded: the UI's top hit at " + TapPointText(point) + " is " +
                             (top ? "\"" + TapPathOf(top) + "\"" : "nothing"));
    return point;
}

Result<glm::vec2> TapWorldPoint(GameObject* go, const std::string& path, int raycastMask) {
    Camera* cam = Camera::main();
    if (!cam) return Status::Error("\"" + path + "\" cannot be tapped: there is no main camera (a Camera tagged \"MainCamera\")");
    TapBounds b;
    World::VisitSubtree(go, false, [&](GameObject* g) { AddTapRendererBounds(g, b); });
    // Colliders are consulted only when no mesh in the subtree gave bounds, so the aim follows
    // what is visible.
    if (!b.any) World::VisitSubtree(go, false, [&](GameObject* g) { AddTapColliderBounds(g, b); });
    if (!b.any) return Status::Error("\"" + path + "\" cannot be tapped: it has no renderer, collider or rect to aim at");
    // This is the centre of the whole subtree's box. It can fall into a gap between parts, in
    // which case the ray below misses and the tap is an error.
    glm::vec3 screen = cam->WorldToScreenPoint((b.min + b.max) * 0.5f);
    glm::vec2 point{screen.x, screen.y};
    // Comes before the screen test, so that a point behind the camera is reported as such and not
    // as off the screen.
    if (screen.z <= 0.0f) return Status::Error("\"" + path + "\" is occluded: it is behind the main camera");
    if (!TapOnScreen(point)) return Status::Error("\"" + path + "\" is occluded: its point " + TapPointText(point) + " is off the screen");
    // UI lying over the point takes the tap first, so any UI object on top blocks a world target.
    std::vector<RaycastResult> ui = EventSystem::RaycastAll(point);
    if (!ui.empty() && ui.front().gameObject)
        return Status::Error("\"" + path + "\" is occluded: the UI element \"" + TapPathOf(ui.front().gameObject.Get()) + "\" is over " +
                             TapPointText(point));
    // Only colliders in raycastMask can be hit, so an object with a mesh but no such collider in
    // its subtree can be aimed at but not tapped.
    auto hit = Physics::Raycast(cam->ScreenPointToRay({point.x, point.y, 0.0f}), Physics::Infinity, raycastMask);
    GameObject* first = hit ? hit->gameObject() : nullptr;
    if (!TapIsUnder(first, go))
        return Status::Error("\"" + path + "\" is occluded: the ray cast through " + TapPointText(point) + " hits " +
                             (first ? "\"" + TapPathOf(first) + "\" first" : "nothing"));
    return point;
}

} // namespace

Result<GameObject*> TapTarget::Find(const std::string& path) {
    std::vector<std::string> parts = SplitTapPath(path);
    for (const std::string& part : parts)
        if (part.empty()) return Status::Error("\"" + path + "\" is not found: a path of names holds no empty name");
    // Roots of all loaded scenes form one level, so equal root names in two scenes make a path
    // ambiguous.
    std::vector<GameObject*> level;
    for (Scene* scene : World::Scenes())
        for (GameObject* root : scene->GetRootGameObjects()) level.push_back(root);
    GameObject* found = nullptr;
    std::string prefix;
    for (const std::string& part : parts) {
        prefix += (prefix.empty() ? "" : "/") + part;
        found = nullptr;
        // Keeps the first match but counts them all, for the error below.
        int matches = 0;
        for (GameObject* go : level)
            if (go->name == part && matches++ == 0) found = go;
        if (matches == 0) return Status::Error("\"" + path + "\" is not found: no object \"" + prefix + "\" in the loaded scenes");
        // Ambiguity is an error at each step: with two roots named "Room", "Room/Door" fails at
        // "Room" even if only one of them has a "Door".
        if (matches > 1) return Status::Error("\"" + path + "\" is ambiguous: " + std::to_string(matches) + " objects are at \"" + prefix + "\"");
        level.clear();
        for (Transform* child : found->transform()->children()) level.push_back(child->gameObject());
    }
    return found;
}

Result<glm::vec2> TapTarget::Resolve(const std::string& path, int raycastMask) {
    auto found = Find(path);
    if (!found) return found.status();
    GameObject* go = *found;
    if (!go->activeInHierarchy()) return Status::Error("\"" + path + "\" is inactive");
    // Brings the canvases up to date before the rectangle's corners are read and the UI is cast
    // against.
    Canvas::UpdateCanvases();
    auto* rt = dynamic_cast<RectTransform*>(go->transform());
    // A RectTransform outside any Canvas is treated as a world object.
    if (rt && go->GetComponentInParent<Canvas>()) return TapUiPoint(go, rt, path);
    return TapWorldPoint(go, path, raycastMask);
}

} // namespace bm
