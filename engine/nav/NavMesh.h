#pragma once
// NavMesh: a tiled navigation mesh built with Recast from a NavGeometry, queried with
// Detour. Carving obstacles take their footprint (grown by the agent radius) out of the
// tiles they touch; tiles are rebuilt in RebuildDirtyTiles, so agents on a crowd replan.
//
//   NavMesh mesh;
//   if (auto s = mesh.Build(geometry, {}); !s) Log::Error("{}", s.message());
//   auto hit = mesh.FindNearestPoint(p, 1.0f, NavAreas::MaskOf("Walkable"));
//
// Owns its Detour data; not copyable. Main thread only.

#include "engine/core/Status.h"
#include "engine/nav/NavGeometry.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <optional>
#include <vector>

namespace bm {

struct NavBuildSettings {
    float cellSize = 0.1f;       // horizontal voxel size, world units
    float cellHeight = 0.05f;    // vertical voxel size
    float agentHeight = 1.8f;    // clearance an agent needs
    float agentRadius = 0.3f;    // walls and obstacles are kept this far from the mesh edge
    float agentMaxClimb = 0.3f;  // steps up to this height are walkable
    float agentMaxSlope = 45.0f; // degrees
    int tileSize = 48;           // cells per tile side
    float minRegionSize = 0.4f;  // islands narrower than this (world units) are dropped
};

struct NavHit {
    glm::vec3 position{0.0f};
    float distance = 0.0f;
    int area = 0;
};

// A carving obstacle: a box of `size` centred on `center`, turned by `rotation` (only the
// heading matters; the footprint is the box's projection onto the ground).
struct NavObstacleShape {
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

struct NavPath {
    std::vector<glm::vec3> corners; // from the start point to the end point
    bool complete = false;          // false: the end was not reached (corners lead as near as possible)
};

class NavMesh {
public:
    NavMesh();
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Builds every tile. May be called again; on failure the mesh is left empty.
    // Obstacles added before are kept and carved.
    Status Build(const NavGeometry& geometry, const NavBuildSettings& settings);
    // Drops the mesh and every obstacle.
    void Clear();
    bool IsValid() const;
    const NavBuildSettings& settings() const;

    // --- obstacles ---------------------------------------------------------------------------
    // Returns an id > 0. The change takes effect in RebuildDirtyTiles.
    int AddObstacle(const NavObstacleShape& shape);
    void UpdateObstacle(int id, const NavObstacleShape& shape);
    void RemoveObstacle(int id);
    bool HasDirtyTiles() const;
    // Rebuilds the tiles touched by obstacle changes; returns how many were rebuilt.
    int RebuildDirtyTiles();

    // --- queries -----------------------------------------------------------------------------
    // The nearest point of the mesh within maxDistance of `position` on an area of the mask.
    std::optional<NavHit> FindNearestPoint(const glm::vec3& position, float maxDistance, int areaMask) const;
    // Straight path between two points (each snapped to the mesh within `snap` units).
    // Empty corners when either point is off the mesh.
    NavPath FindPath(const glm::vec3& start, const glm::vec3& end, int areaMask, float snap = 1.0f) const;

    int TileCount() const;
    int PolygonCount() const;

    // Detour objects for the crowd (opaque outside engine/nav).
    struct Impl;
    Impl& impl() const { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace bm
