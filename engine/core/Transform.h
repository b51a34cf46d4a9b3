#pragma once
// Transform: position, rotation and scale of a game object, its parent and its ordered
// children. Every game object has exactly one (its first component).
//
// Axes: +X right, +Y up, +Z forward (a left-handed world, like most level editors);
// Euler angles are degrees applied Z, then X, then Y. World values are computed from
// the parent chain on every call; local fields may be written directly.

#include "engine/core/Component.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string_view>
#include <vector>

namespace bm {

class Transform : public Component {
public:
    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};

    Transform* parent() const { return parent_; }
    Transform* root() const;
    // Reparents. keepWorld: the world position, rotation and (as far as possible) scale stay the same.
    // A null parent makes the object a root of its scene. Refuses (logs) to parent to its own descendant.
    void SetParent(Transform* newParent, bool keepWorld = true);
    bool IsChildOf(const Transform* ancestor) const; // true for itself too

    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // Finds a descendant by a "/"-separated path of names relative to this transform.
    Transform* Find(std::string_view path) const;

    glm::vec3 GetPosition() const;
    void SetPosition(const glm::vec3& p);
    glm::quat GetRotation() const;
    void SetRotation(const glm::quat& q);
    glm::vec3 GetLossyScale() const;
    glm::vec3 GetEulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    glm::vec3 GetLocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 Forward() const;
    glm::vec3 Right() const;
    glm::vec3 Up() const;

    glm::mat4 LocalToWorldMatrix() const;
    glm::mat4 WorldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& p) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
    glm::vec3 TransformDirection(const glm::vec3& d) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& d) const;

    void Translate(const glm::vec3& worldDelta) { SetPosition(GetPosition() + worldDelta); }
    // Rotates by Euler degrees in local space.
    void Rotate(const glm::vec3& eulerDegrees);
    // Turns so that Forward() points at the target, with Up() as near `worldUp` as possible.
    void LookAt(const glm::vec3& target, const glm::vec3& worldUp = {0, 1, 0});

    // Euler helpers with this engine's convention (degrees, Z then X then Y).
    static glm::quat EulerToQuat(const glm::vec3& degrees);
    static glm::vec3 QuatToEuler(const glm::quat& q);

private:
    friend class GameObject;
    friend class World;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

} // namespace bm
