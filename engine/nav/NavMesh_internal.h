#pragma once
// Internal to engine/nav: the Detour objects behind NavMesh.

#include "engine/nav/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <map>
#include <set>
#include <utility>

namespace bm {

struct NavMesh::Impl {
    NavBuildSettings settings;
    NavGeometry geometry;
    glm::vec3 boundsMin{0.0f}, boundsMax{0.0f};
    int tilesX = 0, tilesZ = 0;
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    std::map<int, NavObstacleShape> obstacles;
    int nextObstacleId = 1;
    std::set<std::pair<int, int>> dirtyTiles;

    ~Impl();
    void Free();
    // Poly flags hold one bit per area, so an area mask is a filter's include flags.
    static dtQueryFilter FilterFor(int areaMask);
};

} // namespace bm
