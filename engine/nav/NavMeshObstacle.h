#pragma once
// NavMeshObstacle: a box that agents walk around while the component is enabled. It cuts
// its footprint (and the agent radius around it) out of the navigation mesh; paths
// through it are replanned. Moving or turning the object moves the cut.

#include "engine/core/Behaviour.h"
#include "engine/nav/NavMesh.h"

#include <glm/glm.hpp>

namespace bm {

class NavMeshObstacle : public Behaviour {
public:
    glm::vec3 center{0.0f};   // local
    glm::vec3 size{1.0f};     // local, scaled by the object's scale

    // The world-space shape for the mesh.
    NavObstacleShape WorldShape() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavSystem;
    friend struct NavSystemDetail;
    int meshId_ = 0;
    NavObstacleShape applied_{};
};

} // namespace bm
