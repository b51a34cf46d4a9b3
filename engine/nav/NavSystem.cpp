/*
 * Connects the navigation components to one shared mesh and crowd. Components register themselves;
 * the first use also hooks Step into the frame and Rebuild into scene loading. Rebuild recreates
 * the mesh and crowd from the sources, while Step applies obstacle and agent changes, updates the
 * crowd and copies the results to the transforms. An agent's crowd id is held both in its
 * AgentRecord and in the component, and the two must change together. placedAt_ and applied_
 * remember the last known transforms, which is how Step notices moves.
 */
#include "engine/nav/NavSystem.h"

#include "engine/core/Component.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSettings.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/scene/SceneManager.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace bm {
namespace {

constexpr int MaxAgents = 128;
constexpr float TurnMinSpeed = 0.05f; // slower than this the agent keeps its heading
// Differences up to this distance count as rounding, not as a move by other code.
constexpr float MovedEpsilon = 1e-4f;

struct AgentRecord {
    Ref<NavMeshAgent> agent;
    int crowdId = -1;
};

struct NavState {
    bool installed = false;
    ListenerId loadedListener = 0, unloadedListener = 0;
    NavMesh mesh;
    // Declared after mesh so that it is destroyed first, since the crowd is initialised on that
    // mesh.
    std::unique_ptr<NavCrowd> crowd = std::make_unique<NavCrowd>();
    bool sourcesDirty = false;
    std::vector<AgentRecord> agents;
    std::vector<Ref<NavMeshObstacle>> obstacles;
};

NavState& N() {
    static NavState n;
    return n;
}

// Compares exactly, with no tolerance: an object at rest yields the same values each frame, and
// even a tiny move recuts the mesh.
bool SameShape(const NavObstacleShape& a, const NavObstacleShape& b) {
    return glm::all(glm::equal(a.center, b.center)) && glm::all(glm::equal(a.size, b.size)) &&
           glm::all(glm::equal(glm::vec4(a.rotation.x, a.rotation.y, a.rotation.z, a.rotation.w),
                               glm::vec4(b.rotation.x, b.rotation.y, b.rotation.z, b.rotation.w)));
}

} // namespace

// Lives outside the unnamed namespace because the components name it as a friend, which gives it
// access to their private state.
struct NavSystemDetail {
    static NavAgentParams ParamsOf(const NavMeshAgent& a) {
        return {.radius = a.radius,
                .height = a.height,
                .speed = a.speed,
                .acceleration = a.acceleration,
                .stoppingDistance = a.stoppingDistance,
                .avoidancePriority = a.avoidancePriority,
                .areaMask = a.areaMask};
    }

    // The pointer goes into the agents vector, so it must not be kept across a push_back or Prune.
    static AgentRecord* RecordOf(NavMeshAgent* agent) {
        for (auto& r : N().agents)
            if (r.agent.Get() == agent) return &r;
        return nullptr;
    }

    // Leaves pending_ alone, so a destination requested but not yet planned survives a rebuild.
    static void ClearAgentState(NavMeshAgent& a) {
        a.crowdId_ = -1;
        a.hasPath_ = false;
        a.replanning_ = false;
        a.remaining_ = 0.0f;
        a.velocity_ = glm::vec3(0.0f);
    }

    // Does nothing for an agent that is already placed or while the crowd is not valid. When
    // AddAgent fails, the id stays negative and Step tries again each frame.
    static void Place(AgentRecord& r) {
        auto& n = N();
        NavMeshAgent* a = r.agent.Get();
        if (!a || !n.crowd->IsValid() || r.crowdId >= 0) return;
        glm::vec3 p = a->transform()->GetPosition();
        r.crowdId = n.crowd->AddAgent(p, NavSystemDetail::ParamsOf(*a));
        a->crowdId_ = r.crowdId;
        if (r.crowdId < 0) return;
        // The crowd may have shifted the agent onto the mesh, so the object is moved to the point
        // it reports.
        glm::vec3 placed = n.crowd->GetState(r.crowdId).position;
        a->transform()->SetPosition(placed);
        a->placedAt_ = placed;
    }

    static void Unplace(AgentRecord& r) {
        if (r.crowdId >= 0) N().crowd->RemoveAgent(r.crowdId);
        r.crowdId = -1;
        if (NavMeshAgent* a = r.agent.Get()) NavSystemDetail::ClearAgentState(*a);
    }

    // Drops entries whose component is gone. The crowd agent is removed first, because the record
    // holds the last copy of its id.
    static void Prune() {
        auto& n = N();
        for (auto& r : n.agents)
            if (!r.agent && r.crowdId >= 0) {
                n.crowd->RemoveAgent(r.crowdId);
                r.crowdId = -1;
            }
        std::erase_if(n.agents, [](const AgentRecord& r) { return !r.agent; });
        std::erase_if(n.obstacles, [](const Ref<NavMeshObstacle>& o) { return !o; });
    }

    static void TurnTowards(NavMeshAgent& a, const glm::vec3& velocity, float dt) {
        glm::vec2 h(velocity.x, velocity.z);
        if (glm::length(h) < TurnMinSpeed || dt <= 0.0f) return;
        Transform* t = a.transform();
        // Heading 0 faces +Z, so atan2 takes x before z: a velocity along +X gives 90 degrees
        // around Y.
        glm::quat goal = glm::angleAxis(std::atan2(h.x, h.y), glm::vec3(0, 1, 0));
        glm::quat now = t->GetRotation();
        float angle = glm::degrees(glm::angle(glm::normalize(glm::inverse(now) * goal)));
        // A quaternion and its negative are the same rotation, so the angle can come out the long
        // way round; 350 degrees becomes 10.
        if (angle > 180.0f) angle = 360.0f - angle;
        float step = a.angularSpeed * dt;
        // Turns by at most one step: at 120 degrees per second and dt 0.1 the step is 12, so a 90
        // degree turn slerps by 12/90. Tiny angles go straight to the goal, which keeps the
        // division away from zero.
        t->SetRotation(angle <= step || angle < 1e-3f ? goal : glm::slerp(now, goal, step / angle));
    }
};

void NavSystem::EnsureInstalled() {
    auto& n = N();
    if (n.installed) return;
    n.installed = true;
    FrameHooks::AddHook(FramePhase::Navigation, [] { Step(Time::deltaTime); });
    n.loadedListener = SceneManager::sceneLoaded().Add([](Scene*) {
        if (auto s = Rebuild(); !s) Log::Error("{}", s.message());
    });
    n.unloadedListener = SceneManager::sceneUnloaded().Add([](const std::string&) { MarkSourcesDirty(); });
    // Resets the state so that a later first use can install again. The crowd is replaced before
    // the mesh it was initialised on is cleared.
    FrameHooks::AddShutdownHook([] {
        auto& s = N();
        SceneManager::sceneLoaded().Remove(s.loadedListener);
        SceneManager::sceneUnloaded().Remove(s.unloadedListener);
        s.agents.clear();
        s.obstacles.clear();
        s.crowd = std::make_unique<NavCrowd>();
        s.mesh.Clear();
        s.sourcesDirty = false;
        s.installed = false;
    });
}

// Agents leave the old crowd first, then the crowd and the mesh are replaced, and agents are
// placed again only once both are ready. On an early return they stay unplaced.
Status NavSystem::Rebuild() {
    auto& n = N();
    // Cleared before the build, so a failing build is reported once and not repeated each step
    // until the sources change again.
    n.sourcesDirty = false;
    NavSystemDetail::Prune();
    for (auto& r : n.agents) NavSystemDetail::Unplace(r);
    n.crowd = std::make_unique<NavCrowd>();

    n.mesh.Clear();
    // Clear dropped the obstacles and made their ids stale. They are added again before Build so
    // that the new tiles are carved from the start.
    for (auto& o : n.obstacles) o->meshId_ = n.mesh.AddObstacle(o->applied_ = o->WorldShape());
    NavGeometry geometry;
    // A source with an unknown area logs an error and is left out; the others are still built.
    for (NavMeshSource* s : FindObjectsOfType<NavMeshSource>()) s->AppendTo(geometry);
    // A scene without sources is not an error: the mesh stays empty and Step returns early.
    if (geometry.Empty()) return Status::Ok();
    NavBuildSettings settings;
    if (auto* cfg = FindObjectOfType<NavMeshSettings>()) settings = cfg->ToBuildSettings();
    if (auto s = n.mesh.Build(geometry, settings); !s) return s;
    if (auto s = n.crowd->Init(n.mesh, MaxAgents); !s) return s;
    for (auto& r : n.agents) NavSystemDetail::Place(r);
    return Status::Ok();
}

void NavSystem::MarkSourcesDirty() { N().sourcesDirty = true; }

NavMesh& NavSystem::mesh() { return N().mesh; }
NavCrowd& NavSystem::crowd() { return *N().crowd; }

std::optional<NavHit> NavSystem::FindNearestPoint(const glm::vec3& position, float maxDistance, int areaMask) {
    return N().mesh.FindNearestPoint(position, maxDistance, areaMask);
}

void NavSystem::Step(float dt) {
    auto& n = N();
    if (n.sourcesDirty)
        if (auto s = Rebuild(); !s) Log::Error("{}", s.message());
    // Needed even without a rebuild, as the loops below dereference the refs unchecked.
    NavSystemDetail::Prune();
    if (!n.mesh.IsValid() || !n.crowd->IsValid()) return;

    for (auto& o : n.obstacles) {
        NavObstacleShape shape = o->WorldShape();
        if (!SameShape(shape, o->applied_)) {
            n.mesh.UpdateObstacle(o->meshId_, shape);
            o->applied_ = shape;
        }
    }
    // Done before destinations are handed over, so new paths already see the changed obstacles.
    if (n.mesh.HasDirtyTiles()) n.mesh.RebuildDirtyTiles();

    for (auto& r : n.agents) {
        NavMeshAgent* a = r.agent.Get();
        if (r.crowdId < 0) NavSystemDetail::Place(r);
        if (r.crowdId < 0) continue;
        glm::vec3 p = a->transform()->GetPosition();
        if (glm::distance(p, a->placedAt_) > MovedEpsilon) {
            // Moved by other code: start from there, still heading for the destination.
            bool hadPath = a->hasPath_;
            n.crowd->Warp(r.crowdId, p);
            // The crowd's position counts, not the one the other code set; the last loop writes it
            // back to the transform.
            a->placedAt_ = n.crowd->GetState(r.crowdId).position;
            // A newer request already waiting in pending_ wins over the old destination.
            if (hadPath && !a->pending_) a->pending_ = a->destination_;
        }
        NavAgentParams params = NavSystemDetail::ParamsOf(*a);
        // The agent's public fields have no setters, so edits are found here by comparison and
        // reach the crowd in the same step.
        if (const NavAgentParams* old = n.crowd->GetParams(r.crowdId); old && !(*old == params)) n.crowd->SetParams(r.crowdId, params);
        if (a->pending_) {
            a->destination_ = *a->pending_;
            a->hasPath_ = n.crowd->SetDestination(r.crowdId, *a->pending_);
            a->pending_.reset();
        }
    }

    n.crowd->Update(dt);

    for (auto& r : n.agents) {
        NavMeshAgent* a = r.agent.Get();
        if (r.crowdId < 0) continue;
        NavAgentState st = n.crowd->GetState(r.crowdId);
        a->hasPath_ = st.hasPath;
        a->replanning_ = st.pathPending;
        a->remaining_ = st.remainingDistance;
        a->velocity_ = st.velocity;
        a->transform()->SetPosition(st.position);
        // Remembering what was just written lets the next step tell the crowd's own movement from
        // a move by other code.
        a->placedAt_ = st.position;
        if (a->updateRotation) NavSystemDetail::TurnTowards(*a, st.velocity, dt);
    }
}

void NavSystem::Register(NavMeshAgent* agent) {
    EnsureInstalled();
    auto& n = N();
    if (NavSystemDetail::RecordOf(agent)) return;
    n.agents.push_back({agent, -1});
    NavSystemDetail::Place(n.agents.back());
}

void NavSystem::Unregister(NavMeshAgent* agent) {
    if (AgentRecord* r = NavSystemDetail::RecordOf(agent)) {
        NavSystemDetail::Unplace(*r);
        // The component still exists while it is being disabled, so the ref has to be emptied for
        // Prune to erase the record.
        r->agent.Reset();
    }
    NavSystemDetail::Prune();
    NavSystemDetail::ClearAgentState(*agent);
}

void NavSystem::Register(NavMeshObstacle* obstacle) {
    EnsureInstalled();
    auto& n = N();
    for (auto& o : n.obstacles)
        if (o.Get() == obstacle) return;
    n.obstacles.emplace_back(obstacle);
    obstacle->applied_ = obstacle->WorldShape();
    obstacle->meshId_ = n.mesh.AddObstacle(obstacle->applied_);
}

void NavSystem::Unregister(NavMeshObstacle* obstacle) {
    auto& n = N();
    // Mesh ids start at 1, so 0 means the obstacle is not on the mesh.
    if (obstacle->meshId_) n.mesh.RemoveObstacle(obstacle->meshId_);
    obstacle->meshId_ = 0;
    std::erase_if(n.obstacles, [obstacle](const Ref<NavMeshObstacle>& o) { return o.Get() == obstacle || !o; });
}

} // namespace bm
