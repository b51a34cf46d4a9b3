#pragma once
// NavCrowd: agents walking on one NavMesh with local avoidance (DetourCrowd). Paths are
// planned at once when a destination is set; the crowd replans by itself when tiles
// under a path change, and a path that can no longer reach its destination is dropped.
//
//   NavCrowd crowd;  crowd.Init(mesh, 64);
//   int a = crowd.AddAgent(pos, {.radius = 0.3f, .speed = 2.0f});
//   crowd.SetDestination(a, goal);
//   crowd.Update(dt);  crowd.GetState(a).position ...
//
// Agent ids are crowd slots, valid until RemoveAgent. Not copyable. Main thread only.

#include "engine/core/Status.h"
#include "engine/nav/NavAreas.h"

#include <glm/glm.hpp>

#include <memory>

namespace bm {

class NavMesh;

struct NavAgentParams {
    float radius = 0.5f;
    float height = 2.0f;
    float speed = 3.5f;           // world units per second
    float acceleration = 8.0f;    // world units per second squared
    float stoppingDistance = 0.0f;
    // 0 is the most important (others give way, it gives way to nobody), 99 the least.
    int avoidancePriority = 50;
    int areaMask = NavAreas::AllAreas;

    friend bool operator==(const NavAgentParams&, const NavAgentParams&) = default;
};

struct NavAgentState {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    glm::vec3 destination{0.0f};
    bool hasPath = false;
    bool pathPending = false;      // the crowd is replanning an existing path
    float remainingDistance = 0.0f; // along the path; 0 without a path
    bool onMesh = false;
};

class NavCrowd {
public:
    NavCrowd();
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    // Binds to a built mesh (which must outlive the crowd or be re-bound with Init). Removes every agent.
    Status Init(NavMesh& mesh, int maxAgents = 128);
    bool IsValid() const;

    // Places an agent on the nearest mesh point within `snap` units; -1 when there is none or the crowd is full.
    int AddAgent(const glm::vec3& position, const NavAgentParams& params, float snap = 2.0f);
    void RemoveAgent(int id);
    void SetParams(int id, const NavAgentParams& params);
    const NavAgentParams* GetParams(int id) const;

    // Plans a path to the mesh point nearest `destination`. False (and no path) when the
    // destination is off the mesh or cannot be reached from where the agent stands.
    bool SetDestination(int id, const glm::vec3& destination);
    // Stops following the path (the agent slows down at its acceleration).
    void ResetPath(int id);
    // Moves the agent to the nearest mesh point at once, dropping its path. False if off the mesh.
    bool Warp(int id, const glm::vec3& position);

    // Advances every agent by dt seconds.
    void Update(float dt);
    NavAgentState GetState(int id) const;
    int AgentCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace bm
