#pragma once
// NavMeshSource: marks geometry the navigation mesh is built from. A "Plane" is a
// size.x by size.z rectangle in the object's local XZ plane; a "Box" is a solid box.
// The area names the kind of ground ("Walkable"; "Not Walkable" blocks).

#include "engine/core/Behaviour.h"
#include "engine/nav/NavGeometry.h"

#include <glm/glm.hpp>

#include <string>

namespace bm {

enum class NavSourceShape { Plane, Box };

class NavMeshSource : public Behaviour {
public:
    NavSourceShape shape = NavSourceShape::Plane;
    glm::vec3 center{0.0f};
    glm::vec3 size{10.0f, 1.0f, 10.0f};
    std::string area = "Walkable";

    // Adds this source's triangles in world space; false (and an error) for an unknown area.
    bool AppendTo(NavGeometry& geometry) const;

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace bm
