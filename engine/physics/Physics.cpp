/*
 * Keeps the list of enabled colliders and answers ray casts, overlap tests and trigger steps from
 * it. Colliders enter and leave through Register and Unregister, and the first registration also
 * loads layer names and hooks the trigger step into the fixed step. Ray casts filter the list by
 * state, trigger flag and layer, then leave the geometry to the shape. The trigger step tests
 * pairs with Overlap, which needs nothing but the shapes' Support points, and compares the result
 * with the touching pairs kept from the step before.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Component.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/data/FileUtil.h"
#include "engine/data/Paths.h"
#include "engine/physics/KinematicBody.h"
#include "engine/core/LayerMask.h"
#include "engine/data/LayerNames.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace bm {
namespace {

struct Pair {
    // Held as Ref because a pair outlives its step, and a collider may be destroyed before the
    // next one; Get then gives null.
    Ref<Collider> a, b;
};

// A touching pair under its key: the two instance ids, lower first.
struct TriggerTouch {
    std::pair<uint64_t, uint64_t> key;
    Pair pair;
};

bool TriggerTouchBefore(const TriggerTouch& t, const std::pair<uint64_t, uint64_t>& key) { return t.key < key; }

bool HasTriggerTouch(const std::vector<TriggerTouch>& sorted, const std::pair<uint64_t, uint64_t>& key) {
    auto it = std::lower_bound(sorted.begin(), sorted.end(), key, TriggerTouchBefore);
    return it != sorted.end() && it->key == key;
}

struct PhysicsState {
    bool installed = false;
    std::vector<Ref<Collider>> colliders;
    // The order matters: HasTriggerTouch finds keys here and in the step's lists by binary search.
    std::vector<TriggerTouch> touching; // sorted by key
    // StepTriggers' lists, kept for their storage (taken while in use).
    std::vector<Collider*> spareLive;
    std::vector<TriggerTouch> spareNow, spareBefore;
};

PhysicsState& P() {
    static PhysicsState p;
    return p;
}

void EnsureInstalled() {
    auto& p = P();
    if (p.installed) return;
    // Shutdown clears this flag along with the lists, so the next collider to register runs the
    // setup again.
    p.installed = true;
    // Layer names usually come with the renderer; headless runs without one need them too.
    if (std::string file = Paths::Join(Paths::AssetsPath(), "layers.json"); FileExists(file))
        if (Status s = LoadLayerNames(file); !s) Log::Error("Layers: {}", s.message());
    FrameHooks::AddHook(FramePhase::FixedStep, [] { Physics::StepTriggers(); });
    FrameHooks::AddShutdownHook([] {
        auto& s = P();
        s.colliders.clear();
        s.touching.clear();
        s.installed = false;
    });
}

// Checked at query time, since a registered collider may already be on its way to destruction.
bool Usable(const Collider* c) { return c && c->isActiveAndEnabled() && !c->IsDestroying(); }

// --- GJK on the Minkowski difference a - b ---------------------------------------------------

glm::vec3 SupportAB(const Collider& a, const Collider& b, const glm::vec3& d) { return a.Support(d) - b.Support(-d); }

// Strict, so a perpendicular or zero vector counts as not pointing toward the origin.
bool SameDir(const glm::vec3& v, const glm::vec3& ao) { return glm::dot(v, ao) > 0.0f; }

constexpr float Tiny = 1e-10f;

// Updates the simplex (newest point first) and the search direction; true once it holds the origin.
bool NextSimplex(std::array<glm::vec3, 4>& s, int& n, glm::vec3& d) {
    if (n == 2) {
        glm::vec3 a = s[0], b = s[1], ab = b - a, ao = -a;
        if (SameDir(ab, ao)) {
            // This double cross product is perpendicular to the segment, on the origin's side.
            // With a = (-1,-1,0) and b = (1,-1,0), ab is (2,0,0), ao is (1,1,0), and d comes out
            // as (0,4,0), straight up to the origin.
            d = glm::cross(glm::cross(ab, ao), ab);
            if (glm::dot(d, d) < Tiny) return true; // the origin is on the segment
        } else {
            n = 1;
            d = ao;
        }
        return false;
    }
    if (n == 3) {
        glm::vec3 a = s[0], b = s[1], c = s[2], ab = b - a, ac = c - a, ao = -a;
        glm::vec3 abc = glm::cross(ab, ac);
        // abc x ac lies in the triangle's plane and points out of edge ac, so this asks whether
        // the origin is beyond that edge. The mirrored product below asks the same of edge ab.
        if (SameDir(glm::cross(abc, ac), ao)) {
            if (SameDir(ac, ao)) {
                s = {a, c, {}, {}};
                n = 2;
                d = glm::cross(glm::cross(ac, ao), ac);
            } else {
                s = {a, b, {}, {}};
                n = 2;
                return NextSimplex(s, n, d);
            }
        } else if (SameDir(glm::cross(ab, abc), ao)) {
            s = {a, b, {}, {}};
            n = 2;
            return NextSimplex(s, n, d);
        } else {
            float side = glm::dot(abc, ao);
            if (std::abs(side) < Tiny) return true; // in the triangle's plane, inside it
            if (side > 0.0f) {
                d = abc;
            } else {
                // Swapping b and c turns the winding so that the normal faces the origin. The
                // four-point case relies on this for its face normals to point outward.
                s = {a, c, b, {}};
                d = -abc;
            }
        }
        return false;
    }
    // The three faces that meet at the newest point are enough to test: the search already went to
    // the origin's side of the old triangle. If the origin lies outside a face, the simplex
    // shrinks to that triangle and is solved again.
    glm::vec3 a = s[0], b = s[1], c = s[2], dd = s[3];
    glm::vec3 ab = b - a, ac = c - a, ad = dd - a, ao = -a;
    glm::vec3 abc = glm::cross(ab, ac), acd = glm::cross(ac, ad), adb = glm::cross(ad, ab);
    if (SameDir(abc, ao)) {
        s = {a, b, c, {}};
        n = 3;
        return NextSimplex(s, n, d);
    }
    if (SameDir(acd, ao)) {
        s = {a, c, dd, {}};
        n = 3;
        return NextSimplex(s, n, d);
    }
    if (SameDir(adb, ao)) {
        s = {a, dd, b, {}};
        n = 3;
        return NextSimplex(s, n, d);
    }
    return true;
}

} // namespace

// GJK: the shapes meet exactly when the set of differences a - b contains the origin. The loop
// grows a simplex inside that set toward the origin. Both shapes must be convex for their Support
// points to describe them.
bool Physics::Overlap(const Collider& a, const Collider& b) {
    glm::vec3 d = b.WorldCenter() - a.WorldCenter();
    // Coinciding centres give no direction to start from, so an arbitrary axis is used.
    if (glm::dot(d, d) < Tiny) d = {1, 0, 0};
    std::array<glm::vec3, 4> s{};
    s[0] = SupportAB(a, b, d);
    int n = 1;
    d = -s[0];
    if (glm::dot(d, d) < Tiny) return true;
    for (int iter = 0; iter < 64; ++iter) {
        glm::vec3 p = SupportAB(a, b, d);
        // The farthest point along d falls short of the origin, so the set cannot contain it. Unit
        // spheres at x = 0 and x = 3 start with s[0] = (-1,0,0) and d = (1,0,0); the next point is
        // again (-1,0,0), the dot product is -1, and they are apart. Zero goes on, so that
        // touching counts.
        if (glm::dot(p, d) < 0.0f) return false;
        // Newest first, as NextSimplex expects. It leaves at most three points when it returns
        // false, so the slot dropped here is unused.
        s = {p, s[0], s[1], s[2]};
        ++n;
        if (NextSimplex(s, n, d)) return true;
        if (glm::dot(d, d) < Tiny) return true;
    }
    return true; // no separating direction found: the shapes touch
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& rayIn, float maxDistance, int layerMask, QueryTriggers triggers) {
    std::vector<RaycastHit> hits;
    float len = glm::length(rayIn.direction);
    if (len <= 0.0f || maxDistance < 0.0f) return hits;
    // The shapes' formulas need a unit direction; with it, hit distances are in world units
    // whatever length the caller passed.
    Ray ray{rayIn.origin, rayIn.direction / len};
    auto& p = P();
    // A copy, so a change to the registered list during the loop cannot invalidate the iteration.
    std::vector<Ref<Collider>> all = p.colliders;
    for (auto& ref : all) {
        Collider* c = ref.Get();
        if (!Usable(c)) continue;
        if (triggers == QueryTriggers::Ignore && c->isTrigger) continue;
        int layer = c->gameObject()->layer;
        // The range is tested before the shift, which is undefined for 32 or more. Layer 8 needs
        // bit 256 in the mask.
        if (layer < 0 || layer >= 32 || !(static_cast<unsigned>(layerMask) & (1u << layer))) continue;
        if (auto hit = c->Raycast(ray, maxDistance)) hits.push_back(*hit);
    }
    // Stable, so hits at equal distance keep their registration order.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& x, const RaycastHit& y) { return x.distance < y.distance; });
    return hits;
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, QueryTriggers triggers) {
    // Casts against the whole list and takes the front, so it costs as much as RaycastAll.
    auto hits = RaycastAll(ray, maxDistance, layerMask, triggers);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

Ray Physics::ScreenPointToRay(const glm::vec2& screenPoint, const glm::vec2& viewportSize, const glm::mat4& viewProjection) {
    // Maps pixels to -1..1: in an 800 x 600 viewport, (400, 300) becomes (0, 0) and (800, 0)
    // becomes (1, -1). An empty viewport axis falls back to its centre.
    glm::vec2 ndc(viewportSize.x > 0 ? 2.0f * screenPoint.x / viewportSize.x - 1.0f : 0.0f,
                  viewportSize.y > 0 ? 2.0f * screenPoint.y / viewportSize.y - 1.0f : 0.0f);
    glm::mat4 inv = glm::inverse(viewProjection);
    glm::vec4 nearP = inv * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 farP = inv * glm::vec4(ndc, 1.0f, 1.0f);
    // Dividing by w undoes the perspective. The ray therefore starts on the near plane, not at the
    // eye.
    glm::vec3 n = glm::vec3(nearP) / nearP.w, f = glm::vec3(farP) / farP.w;
    return Ray{n, glm::normalize(f - n)};
}

void Physics::StepTriggers() {
    auto& p = P();
    std::erase_if(p.colliders, [](const Ref<Collider>& c) { return !c; });
    // Moved out rather than used in place, so a handler that steps the triggers again gets lists
    // of its own.
    std::vector<Collider*> live = std::move(p.spareLive);
    live.clear();
    for (auto& c : p.colliders)
        if (Usable(c.Get())) live.push_back(c.Get());
    auto moving = [](const Collider* c) {
        auto* body = c->gameObject()->GetComponent<KinematicBody>();
        return body && body->isActiveAndEnabled();
    };

    std::vector<TriggerTouch> now = std::move(p.spareNow);
    now.clear();
    for (size_t i = 0; i < live.size(); ++i)
        for (size_t j = i + 1; j < live.size(); ++j) {
            Collider* a = live[i];
            Collider* b = live[j];
            // The cheap rejections come before Overlap, as the number of pairs grows with the
            // square of the collider count.
            if (!a->isTrigger && !b->isTrigger) continue;
            if (a->gameObject() == b->gameObject()) continue;
            if (!moving(a) && !moving(b)) continue;
            if (!Overlap(*a, *b)) continue;
            std::pair<uint64_t, uint64_t> key = std::minmax(a->GetInstanceID(), b->GetInstanceID()); // copied: minmax returns references
            // Keeps the pair in the key's order: ids 9 and 4 give key (4, 9) with collider 4 as a.
            if (a->GetInstanceID() > b->GetInstanceID()) std::swap(a, b);
            now.push_back({key, Pair{a, b}});
        }
    std::sort(now.begin(), now.end(), [](const TriggerTouch& x, const TriggerTouch& y) { return x.key < y.key; });

    auto report = [](const Pair& pair, bool enter) {
        Collider* a = pair.a.Get();
        Collider* b = pair.b.Get();
        const char* message = enter ? "OnTriggerEnter" : "OnTriggerExit";
        // If either collider has been destroyed, its exit goes unreported. One that was merely
        // disabled still resolves, so its exit is raised.
        if (a && b) {
            if (a->isTrigger) (enter ? a->onTriggerEnter : a->onTriggerExit).Invoke(b);
            if (b->isTrigger) (enter ? b->onTriggerEnter : b->onTriggerExit).Invoke(a);
        }
        if (a && b && a->gameObject()->activeInHierarchy()) a->gameObject()->SendMessage(message, std::any(Ref<Collider>(b)));
        if (a && b && b->gameObject()->activeInHierarchy()) b->gameObject()->SendMessage(message, std::any(Ref<Collider>(a)));
    };
    std::vector<TriggerTouch> before = std::move(p.spareBefore);
    before.assign(p.touching.begin(), p.touching.end());
    // Stored before the reports, so that handlers already see this step's state. Exits go out
    // before enters.
    p.touching.assign(now.begin(), now.end());
    for (const TriggerTouch& t : before)
        if (!HasTriggerTouch(now, t.key)) report(t.pair, false);
    for (const TriggerTouch& t : now)
        if (!HasTriggerTouch(before, t.key)) report(t.pair, true);
    // Clearing drops the references but keeps the capacity for the next step.
    live.clear();
    now.clear();
    before.clear();
    p.spareLive = std::move(live);
    p.spareNow = std::move(now);
    p.spareBefore = std::move(before);
}

void Physics::Register(Collider* c) {
    EnsureInstalled();
    auto& p = P();
    // Registering twice has no effect; a duplicate would be hit twice by a ray.
    for (auto& r : p.colliders)
        if (r.Get() == c) return;
    p.colliders.emplace_back(c);
}

void Physics::Unregister(Collider* c) {
    // Also sweeps out dead references. The touching list is left alone, so the next step can still
    // report exits.
    std::erase_if(P().colliders, [c](const Ref<Collider>& r) { return !r || r.Get() == c; });
}

} // namespace bm
