#pragma once
// NavMeshSettings: how the scene's navigation mesh is built (one per scene; the first one
// found is used). Without it the NavBuildSettings defaults apply.

#include "engine/core/Behaviour.h"
#include "engine/nav/NavMesh.h"

namespace bm {

class NavMeshSettings : public Behaviour {
public:
    float cellSize = 0.1f;
    float cellHeight = 0.05f;
    float agentHeight = 1.8f;
    float agentRadius = 0.3f;
    float agentMaxClimb = 0.3f;
    float agentMaxSlope = 45.0f;
    int tileSize = 48;

    NavBuildSettings ToBuildSettings() const;
};

} // namespace bm
