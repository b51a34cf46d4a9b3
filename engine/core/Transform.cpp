/*
 * Keeps a tree of transforms and converts between local and world space. Only the local position,
 * rotation and scale are stored; world values are recomputed by walking up the parent chain on
 * every call, so a change to a parent shows at once in its descendants. World setters do the
 * reverse and express the given value relative to the current parent. Relinking and sibling order
 * also involve World and the scene's root list, because an object without a parent is ordered
 * among the scene's roots.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace bm {

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

void Transform::SetParent(Transform* newParent, bool keepWorld) {
    if (newParent == parent_) return;
    // IsChildOf counts the transform itself, so this also rejects parenting to itself; a cycle
    // would make the parent walks endless.
    if (newParent && newParent->IsChildOf(this)) {
        Log::Error("Cannot parent \"{}\" to its own descendant \"{}\"", gameObject()->name, newParent->gameObject()->name);
        return;
    }
    // World pose, active state, scene and root status must be read before relinking, since they
    // depend on the old parent chain.
    glm::vec3 worldPos = GetPosition();
    glm::quat worldRot = GetRotation();
    glm::vec3 worldScale = GetLossyScale();
    bool wasActive = gameObject()->activeInHierarchy();
    Scene* oldScene = gameObject()->scene();
    bool wasRoot = parent_ == nullptr;

    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    World::Reparented(gameObject(), oldScene, wasRoot);

    if (keepWorld) {
        // The setters convert through parent_, so they have to run after it points to the new
        // parent.
        SetPosition(worldPos);
        SetRotation(worldRot);
        glm::vec3 ps = parent_ ? parent_->GetLossyScale() : glm::vec3(1.0f);
        // World scale 6 under parent scale 2 gives local 3. On an axis where the parent scale is
        // practically zero, the world number is kept undivided.
        auto safeDiv = [](float a, float b) { return std::fabs(b) > 1e-12f ? a / b : a; };
        localScale = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)};
    }
    // Comes last, with the old active state, so that links and local pose are already final.
    World::ActiveChanged(gameObject(), wasActive);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    const std::vector<GameObject*>* roots = nullptr;
    if (!parent_) {
        if (!gameObject()->scene()) return 0;
        roots = &gameObject()->scene()->GetRootGameObjects();
        auto it = std::find(roots->begin(), roots->end(), gameObject());
        return it == roots->end() ? 0 : static_cast<int>(it - roots->begin());
    }
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto move = [index](auto& vec, auto* item) {
        auto it = std::find(vec.begin(), vec.end(), item);
        if (it == vec.end()) return;
        vec.erase(it);
        // Clamped after the removal, so index counts positions among the other siblings: moving A
        // to 1 in [A, B, C] leaves [B, C] and yields [B, A, C]. Too large an index appends, which
        // SetAsLastSibling relies on.
        size_t i = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(vec.size())));
        vec.insert(vec.begin() + static_cast<std::ptrdiff_t>(i), item);
    };
    if (parent_) move(parent_->children_, this);
    else if (Scene* s = gameObject()->scene()) move(s->roots_, gameObject());
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// Walks down one name per path segment. Empty segments are skipped, so "a//b" equals "a/b" and an
// empty path returns this transform. The first live match is taken without backtracking: if two
// children are called "a" and only the second has a "b", "a/b" returns null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (part.empty()) continue;
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->gameObject()->name == part && !c->gameObject()->IsDestroying()) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
    }
    return const_cast<Transform*>(cur);
}

glm::mat4 Transform::LocalToWorldMatrix() const {
    // Applied right to left: scale, then rotation, then translation.
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition) * glm::mat4_cast(localRotation) *
                      glm::scale(glm::mat4(1.0f), localScale);
    return parent_ ? parent_->LocalToWorldMatrix() * local : local;
}

glm::mat4 Transform::WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }

glm::vec3 Transform::GetPosition() const {
    // Only the parent's matrix is needed, as an object's own rotation and scale do not move its
    // origin.
    return parent_ ? glm::vec3(parent_->LocalToWorldMatrix() * glm::vec4(localPosition, 1.0f)) : localPosition;
}

void Transform::SetPosition(const glm::vec3& p) {
    localPosition = parent_ ? glm::vec3(parent_->WorldToLocalMatrix() * glm::vec4(p, 1.0f)) : p;
}

glm::quat Transform::GetRotation() const { return parent_ ? parent_->GetRotation() * localRotation : localRotation; }

void Transform::SetRotation(const glm::quat& q) {
    localRotation = parent_ ? glm::normalize(glm::inverse(parent_->GetRotation()) * q) : glm::normalize(q);
}

// Multiplies scales axis by axis and ignores rotations between levels, so it is only approximate
// when a rotated child sits under a non-uniformly scaled parent.
glm::vec3 Transform::GetLossyScale() const { return parent_ ? parent_->GetLossyScale() * localScale : localScale; }

glm::quat Transform::EulerToQuat(const glm::vec3& d) {
    glm::vec3 r = glm::radians(d);
    glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // Rotates about Z first, then X, then Y. QuatToEuler assumes this same order, so the two must
    // change together.
    return qy * qx * qz;
}

glm::vec3 Transform::QuatToEuler(const glm::quat& qIn) {
    glm::quat q = glm::normalize(qIn);
    glm::mat3 m = glm::mat3_cast(q);
    // m = Ry * Rx * Rz; m[col][row]
    float sx = -m[2][1];
    sx = std::clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    // Near x = ±90 degrees, Y and Z turn about the same axis and cannot be separated. The other
    // branch puts the whole turn into y and sets z to 0: (90, 30, 10) reads back as about (90, 20,
    // 0).
    if (std::fabs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    glm::vec3 e = glm::degrees(glm::vec3(x, y, z));
    // Wraps each angle into [0, 360), so -30 becomes 330. The result can differ from the angles
    // once set: (120, 0, 0) comes back as about (60, 180, 180), the same rotation.
    for (int i = 0; i < 3; ++i) {
        while (e[i] < 0.0f) e[i] += 360.0f;
        while (e[i] >= 360.0f) e[i] -= 360.0f;
    }
    return e;
}

glm::vec3 Transform::GetEulerAngles() const { return QuatToEuler(GetRotation()); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(EulerToQuat(degrees)); }
glm::vec3 Transform::GetLocalEulerAngles() const { return QuatToEuler(localRotation); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { localRotation = EulerToQuat(degrees); }

glm::vec3 Transform::Forward() const { return GetRotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::Right() const { return GetRotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::Up() const { return GetRotation() * glm::vec3(0, 1, 0); }

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const { return glm::vec3(LocalToWorldMatrix() * glm::vec4(p, 1.0f)); }
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(p, 1.0f));
}
// Uses rotation only, so position and scale have no effect and the length of d is kept.
glm::vec3 Transform::TransformDirection(const glm::vec3& d) const { return GetRotation() * d; }
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& d) const { return glm::inverse(GetRotation()) * d; }

void Transform::Rotate(const glm::vec3& eulerDegrees) {
    // Multiplying on the right turns about the object's own axes; normalizing stops rounding
    // errors from building up over repeated calls.
    localRotation = glm::normalize(localRotation * EulerToQuat(eulerDegrees));
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    glm::vec3 f = target - GetPosition();
    // A target at the object's own position gives no direction, so the rotation stays as it is.
    if (glm::length(f) < 1e-6f) return;
    f = glm::normalize(f);
    glm::vec3 up = worldUp;
    // With up parallel to f the cross product below would vanish and normalizing it would give
    // NaN. Y replaces it unless f itself is close to Y: looking straight up with worldUp (0, 1, 0)
    // switches to (0, 0, 1).
    if (std::fabs(glm::dot(f, glm::normalize(up))) > 0.9999f) up = std::fabs(f.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1);
    glm::vec3 r = glm::normalize(glm::cross(up, f));
    // Already unit length, because f and r are perpendicular unit vectors.
    glm::vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f); // columns: right, up, forward
    SetRotation(glm::quat_cast(m));
}

} // namespace bm

#include "engine/core/Reflection.h"

namespace bm {
BM_REGISTER_COMPONENT(Transform, Component) {}
} // namespace bm
