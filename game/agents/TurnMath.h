#pragma once
// Rotation helpers for the turning states: angles in degrees between rotations, turning
// by at most a given angle, and the rotation that looks along a direction.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace bm::turn {

// The angle between two rotations, in degrees [0, 180].
inline float Angle(const glm::quat& a, const glm::quat& b) {
    float d = std::min(std::abs(glm::dot(a, b)), 1.0f);
    return glm::degrees(2.0f * std::acos(d));
}

// Turns `from` towards `to` by at most maxDegrees.
inline glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle <= 0.0f) return to;
    float t = std::min(1.0f, maxDegrees / angle);
    return glm::slerp(from, to, t);
}

// The rotation whose forward (+Z) is `direction` projected onto the ground, with world up
// as up. False when the direction is vertical or zero.
inline bool FlatLookRotation(const glm::vec3& direction, glm::quat& out) {
    glm::vec2 h(direction.x, direction.z);
    if (glm::length(h) < 1e-6f) return false;
    out = glm::angleAxis(std::atan2(h.x, h.y), glm::vec3(0, 1, 0));
    return true;
}

} // namespace bm::turn
