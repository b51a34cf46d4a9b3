#pragma once
// SerializedVector: a 3-vector as stored in the saved game.

#include <glm/glm.hpp>

namespace bm {

struct SerializedVector {
    float x = 0, y = 0, z = 0;

    SerializedVector() = default;
    SerializedVector(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    explicit SerializedVector(const glm::vec3& v) : x(v.x), y(v.y), z(v.z) {}
    glm::vec3 ToVector() const { return {x, y, z}; }
    friend bool operator==(const SerializedVector&, const SerializedVector&) = default;
};

} // namespace bm
