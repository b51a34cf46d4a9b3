#pragma once
// NavSystem: the navigation mesh of the loaded scenes and the crowd walking on it.
//
// When a scene has loaded, the mesh is rebuilt from every enabled NavMeshSource of the
// loaded scenes (settings from a NavMeshSettings component, if one exists), and every
// enabled NavMeshAgent is placed on it. Each frame, after Update and routines and before
// LateUpdate, it rebuilds what sources and obstacles changed, plans requested paths,
// steps the crowd by the scaled frame time and moves and turns the agents' transforms.
//
// The components install it on first use; Engine::Shutdown removes it.

#include "engine/core/Status.h"
#include "engine/nav/NavMesh.h"

#include <optional>

namespace bm {

class NavCrowd;
class NavMeshAgent;
class NavMeshObstacle;

class NavSystem {
public:
    static void EnsureInstalled();

    // Rebuilds the mesh from the enabled sources now and re-places every agent.
    static Status Rebuild();
    // Requests a rebuild at the next navigation step (sources changed).
    static void MarkSourcesDirty();

    static NavMesh& mesh();
    static NavCrowd& crowd();

    // The nearest point of the current mesh within maxDistance, on an area of the mask.
    static std::optional<NavHit> FindNearestPoint(const glm::vec3& position, float maxDistance, int areaMask);

    // One navigation step (the frame hook; tests may call it directly).
    static void Step(float dt);

    // --- used by the components -------------------------------------------------------------
    static void Register(NavMeshAgent* agent);
    static void Unregister(NavMeshAgent* agent);
    static void Register(NavMeshObstacle* obstacle);
    static void Unregister(NavMeshObstacle* obstacle);
};

} // namespace bm
