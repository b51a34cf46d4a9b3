/*
 * Moves agents over a navigation mesh with a DetourCrowd crowd, keeping a slot beside each agent
 * with its parameters, destination and remaining distance. An agent's id is its index both in the
 * crowd and in slots. Init must succeed before agents can be added. SetDestination searches the
 * path at once, Update steps the crowd and decides when an agent has arrived or lost its path, and
 * GetState reports the result. Paths end through Stop, which keeps Detour's target and the slot in
 * step.
 */
#include "engine/nav/NavCrowd.h"

#include "engine/nav/NavMesh_internal.h"

#include "engine/core/Log.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>

#include <algorithm>
#include <vector>

namespace bm {

namespace {
constexpr float ArriveDistance = 0.05f; // closer than this to the destination counts as arrived
constexpr int MaxPathPolys = 256;
constexpr float StillSpeed = 1e-3f;
} // namespace

// The mesh is borrowed and must outlive its use here, while the crowd is owned and freed by the
// destructor.
struct NavCrowd::Impl {
    NavMesh* mesh = nullptr;
    dtCrowd* crowd = nullptr;
    struct Slot {
        bool active = false;
        NavAgentParams params;
        bool hasPath = false;
        glm::vec3 destination{0.0f};
        float remaining = 0.0f;
    };
    std::vector<Slot> slots;
    std::vector<int> filterMasks; // filter index → area mask

    ~Impl() { dtFreeCrowd(crowd); }

    // Agents with the same area mask share one filter. Agents store the index, so entries are not
    // removed or reordered until Init clears them. When the table is full the result is 0, which
    // Init has registered for all areas.
    int FilterIndex(int areaMask) {
        for (size_t i = 0; i < filterMasks.size(); ++i)
            if (filterMasks[i] == areaMask) return static_cast<int>(i);
        if (filterMasks.size() >= static_cast<size_t>(DT_CROWD_MAX_QUERY_FILTER_TYPE)) {
            Log::Warning("NavCrowd: more than {} different area masks; using all areas", DT_CROWD_MAX_QUERY_FILTER_TYPE);
            return 0;
        }
        int index = static_cast<int>(filterMasks.size());
        filterMasks.push_back(areaMask);
        *crowd->getEditableFilter(index) = NavMesh::Impl::FilterFor(areaMask);
        return index;
    }

    // Not a pure conversion: it may register a new filter for the area mask, so the crowd must
    // exist.
    dtCrowdAgentParams ToDetour(const NavAgentParams& p) {
        dtCrowdAgentParams d{};
        d.radius = std::max(0.01f, p.radius);
        d.height = std::max(0.01f, p.height);
        d.maxAcceleration = std::max(0.0f, p.acceleration);
        d.maxSpeed = std::max(0.0f, p.speed);
        d.collisionQueryRange = d.radius * 12.0f;
        d.pathOptimizationRange = d.radius * 30.0f;
        d.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
        // DetourCrowd has no priorities: the most important agent steers straight and others
        // keep clear of it; less important agents push away from their neighbours harder.
        int priority = std::clamp(p.avoidancePriority, 0, 99);
        if (priority > 0) d.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
        // Grows with the priority number: 0 gives 0, 50 gives 2 and 99 gives 3.96.
        d.separationWeight = 2.0f * static_cast<float>(priority) / 50.0f;
        d.obstacleAvoidanceType = 0;
        d.queryFilterType = static_cast<unsigned char>(FilterIndex(p.areaMask));
        return d;
    }

    // The common check for ids from callers: null before a successful Init, for an id out of range
    // and for a slot not in use.
    dtCrowdAgent* Agent(int id) {
        if (!crowd || id < 0 || id >= static_cast<int>(slots.size()) || !slots[id].active) return nullptr;
        return crowd->getEditableAgent(id);
    }

    // Horizontal search range for snapping a point to the mesh: a radius of 0.5 gives 1.0, and
    // radii below 0.25 get 0.5.
    float SnapExtentFor(const dtCrowdAgent* ag) const { return std::max(0.5f, ag->params.radius * 2.0f); }

    // Needs an id already checked with Agent. The slot's destination is kept, so GetState still
    // reports the last one, and the agent's current velocity is not cleared here.
    void Stop(int id) {
        crowd->resetMoveTarget(id);
        slots[id].hasPath = false;
        slots[id].remaining = 0.0f;
    }

    // Adds up the straight pieces from the agent through the corners of its corridor: from (0, 0,
    // 0) by (3, 0, 0) to (3, 0, 4) is 3 + 4 = 7. If the corners stop before the end, as when 32
    // are not enough, reachesEnd is false and the sum covers only part of the way.
    float RemainingDistance(dtCrowdAgent* ag, bool& reachesEnd) {
        constexpr int MaxCorners = 32;
        float verts[MaxCorners * 3];
        unsigned char flags[MaxCorners];
        dtPolyRef polys[MaxCorners];
        int n = ag->corridor.findCorners(verts, flags, polys, MaxCorners, mesh->impl().query,
                                         crowd->getFilter(ag->params.queryFilterType));
        float d = 0.0f;
        glm::vec3 prev(ag->npos[0], ag->npos[1], ag->npos[2]);
        for (int i = 0; i < n; ++i) {
            glm::vec3 c(verts[i * 3], verts[i * 3 + 1], verts[i * 3 + 2]);
            d += glm::distance(prev, c);
            prev = c;
        }
        if (n == 0) {
            // No corners to follow: measure straight to the target.
            reachesEnd = true;
            return glm::distance(prev, glm::vec3(ag->targetPos[0], ag->targetPos[1], ag->targetPos[2]));
        }
        reachesEnd = (flags[n - 1] & DT_STRAIGHTPATH_END) != 0;
        return d;
    }
};

NavCrowd::NavCrowd() : impl_(std::make_unique<Impl>()) {}
NavCrowd::~NavCrowd() = default;

// May be called again: the old crowd is freed and its agent ids no longer count. After a failure
// the crowd is null, so IsValid is false and AddAgent returns -1.
Status NavCrowd::Init(NavMesh& mesh, int maxAgents) {
    Impl& c = *impl_;
    dtFreeCrowd(c.crowd);
    c.crowd = nullptr;
    c.slots.clear();
    c.filterMasks.clear();
    c.mesh = &mesh;
    if (!mesh.IsValid()) return Status::Error("NavCrowd: the navigation mesh is not built");
    c.crowd = dtAllocCrowd();
    if (!c.crowd || !c.crowd->init(std::max(1, maxAgents), 2.0f, mesh.impl().mesh)) {
        dtFreeCrowd(c.crowd);
        c.crowd = nullptr;
        return Status::Error("NavCrowd: out of memory");
    }
    c.slots.resize(static_cast<size_t>(std::max(1, maxAgents)));
    // Must be the first mask registered, because FilterIndex falls back to index 0 as the filter
    // for all areas.
    c.FilterIndex(NavAreas::AllAreas);
    return Status::Ok();
}

bool NavCrowd::IsValid() const { return impl_->crowd != nullptr; }

int NavCrowd::AddAgent(const glm::vec3& position, const NavAgentParams& params, float snap) {
    Impl& c = *impl_;
    if (!c.crowd) return -1;
    auto hit = c.mesh->FindNearestPoint(position, snap, params.areaMask);
    if (!hit) return -1;
    dtCrowdAgentParams dp = c.ToDetour(params);
    // Detour returns an index below the maximum given to Init, and slots has that same size, so
    // the id can index it directly. It is -1 when the crowd is full.
    int id = c.crowd->addAgent(&hit->position.x, &dp);
    if (id < 0) return -1;
    c.slots[id] = Impl::Slot{true, params, false, hit->position, 0.0f};
    return id;
}

// Frees the id for reuse, so a later AddAgent may return the same number for another agent.
void NavCrowd::RemoveAgent(int id) {
    Impl& c = *impl_;
    if (!c.Agent(id)) return;
    c.crowd->removeAgent(id);
    c.slots[id] = {};
}

// A new area mask changes the agent's filter, but no path is searched again here.
void NavCrowd::SetParams(int id, const NavAgentParams& params) {
    Impl& c = *impl_;
    if (!c.Agent(id)) return;
    dtCrowdAgentParams dp = c.ToDetour(params);
    c.crowd->updateAgentParameters(id, &dp);
    c.slots[id].params = params;
}

// The pointer leads into slots: later SetParams calls show through it, and Init makes it invalid.
const NavAgentParams* NavCrowd::GetParams(int id) const {
    Impl& c = *impl_;
    return c.Agent(id) ? &c.slots[id].params : nullptr;
}

// On failure for a known agent the old path is stopped too, so false means the agent has no path
// left.
bool NavCrowd::SetDestination(int id, const glm::vec3& destination) {
    Impl& c = *impl_;
    dtCrowdAgent* ag = c.Agent(id);
    if (!ag) return false;
    dtNavMeshQuery* query = c.mesh->impl().query;
    const dtQueryFilter* filter = c.crowd->getFilter(ag->params.queryFilterType);
    float snap = c.SnapExtentFor(ag);
    float ext[3] = {snap, 2.0f, snap};
    dtPolyRef endRef = 0;
    float endPos[3];
    query->findNearestPoly(&destination.x, ext, filter, &endRef, endPos);
    dtPolyRef startRef = ag->corridor.getFirstPoly();
    if (!startRef || !query->isValidPolyRef(startRef, filter)) {
        // The tile under the agent was rebuilt since the crowd last moved it.
        float nearest[3];
        startRef = 0;
        query->findNearestPoly(ag->npos, ext, filter, &startRef, nearest);
        if (startRef) ag->corridor.reset(startRef, nearest);
    }
    if (!endRef || !startRef || ag->state != DT_CROWDAGENT_STATE_WALKING) {
        c.Stop(id);
        return false;
    }
    dtPolyRef path[MaxPathPolys];
    int npath = 0;
    dtStatus st = query->findPath(startRef, endRef, ag->npos, endPos, filter, path, &npath, MaxPathPolys);
    // findPath can succeed with a partial path that ends at the nearest polygon it reached, or
    // with one cut off at MaxPathPolys. Comparing the last polygon refuses both.
    if (dtStatusFailed(st) || npath == 0 || path[npath - 1] != endRef) {
        c.Stop(id);
        return false;
    }
    // What DetourCrowd does when a queued path request completes, done at once.
    ag->corridor.setCorridor(endPos, path, npath);
    ag->boundary.reset();
    ag->partial = false;
    ag->targetRef = endRef;
    dtVcopy(ag->targetPos, endPos);
    ag->targetPathqRef = DT_PATHQ_INVALID;
    ag->targetReplan = false;
    ag->targetReplanTime = 0.0f;
    ag->targetState = DT_CROWDAGENT_TARGET_VALID;
    auto& slot = c.slots[id];
    slot.hasPath = true;
    slot.destination = glm::vec3(endPos[0], endPos[1], endPos[2]);
    bool reachesEnd = false;
    // Measured now so that GetState has a distance before the next Update.
    slot.remaining = c.RemainingDistance(ag, reachesEnd);
    return true;
}

void NavCrowd::ResetPath(int id) {
    Impl& c = *impl_;
    if (c.Agent(id)) c.Stop(id);
}

// The new place is looked up before anything changes, so a failed warp leaves the agent and its
// path as they were.
bool NavCrowd::Warp(int id, const glm::vec3& position) {
    Impl& c = *impl_;
    dtCrowdAgent* ag = c.Agent(id);
    if (!ag) return false;
    dtNavMeshQuery* query = c.mesh->impl().query;
    float snap = c.SnapExtentFor(ag);
    float ext[3] = {snap, 2.0f, snap};
    dtPolyRef ref = 0;
    float nearest[3];
    query->findNearestPoly(&position.x, ext, c.crowd->getFilter(ag->params.queryFilterType), &ref, nearest);
    if (!ref) return false;
    c.Stop(id);
    // What dtCrowd::addAgent does to place a new agent.
    ag->corridor.reset(ref, nearest);
    ag->boundary.reset();
    ag->partial = false;
    ag->topologyOptTime = 0.0f;
    ag->targetReplanTime = 0.0f;
    // Neighbours, corners and velocities belong to the old place; keeping the velocities would
    // carry the agent on from its earlier movement.
    ag->nneis = 0;
    ag->ncorners = 0;
    ag->desiredSpeed = 0.0f;
    dtVset(ag->dvel, 0, 0, 0);
    dtVset(ag->nvel, 0, 0, 0);
    dtVset(ag->vel, 0, 0, 0);
    dtVset(ag->disp, 0, 0, 0);
    dtVcopy(ag->npos, nearest);
    ag->state = DT_CROWDAGENT_STATE_WALKING;
    ag->targetState = DT_CROWDAGENT_TARGET_NONE;
    c.slots[id].destination = glm::vec3(nearest[0], nearest[1], nearest[2]);
    return true;
}

void NavCrowd::Update(float dt) {
    Impl& c = *impl_;
    if (!c.crowd) return;
    // With a dt of zero or less the crowd does not move, but distances and arrivals below are
    // still brought up to date.
    if (dt > 0.0f) c.crowd->update(dt, nullptr);
    for (int id = 0; id < static_cast<int>(c.slots.size()); ++id) {
        auto& slot = c.slots[id];
        if (!slot.active) continue;
        dtCrowdAgent* ag = c.crowd->getEditableAgent(id);
        if (slot.hasPath) {
            switch (ag->targetState) {
            case DT_CROWDAGENT_TARGET_NONE:
            case DT_CROWDAGENT_TARGET_FAILED:
            case DT_CROWDAGENT_TARGET_VELOCITY:
                c.Stop(id);
                break;
            case DT_CROWDAGENT_TARGET_VALID:
                if (ag->corridor.getLastPoly() != ag->targetRef) {
                    c.Stop(id); // a replanned path that no longer reaches the destination
                } else {
                    bool reachesEnd = false;
                    slot.remaining = c.RemainingDistance(ag, reachesEnd);
                    // A partial distance must not count as arrival, hence reachesEnd. A stopping
                    // distance of 0 is raised to 0.05, while 0.5 is used as it is.
                    if (reachesEnd && slot.remaining <= std::max(slot.params.stoppingDistance, ArriveDistance)) {
                        c.Stop(id);
                        // Stop only drops the target, so the velocities are cleared to halt the
                        // agent at once.
                        dtVset(ag->vel, 0, 0, 0);
                        dtVset(ag->nvel, 0, 0, 0);
                        dtVset(ag->dvel, 0, 0, 0);
                    }
                }
                break;
            default: // replanning: keep the old corridor meanwhile
                break;
            }
        }
        // Ends the last slow drift of an agent without a path. Squares are compared to avoid a
        // square root.
        if (!slot.hasPath && dtVlenSqr(ag->vel) < StillSpeed * StillSpeed) dtVset(ag->vel, 0, 0, 0);
    }
}

// An unknown id gives a default state, not an error.
NavAgentState NavCrowd::GetState(int id) const {
    Impl& c = *impl_;
    NavAgentState s;
    dtCrowdAgent* ag = c.Agent(id);
    if (!ag) return s;
    const auto& slot = c.slots[id];
    s.position = glm::vec3(ag->npos[0], ag->npos[1], ag->npos[2]);
    s.velocity = glm::vec3(ag->vel[0], ag->vel[1], ag->vel[2]);
    s.destination = slot.destination;
    s.hasPath = slot.hasPath;
    // SetDestination marks its target valid at once, so these states come from Detour replanning a
    // path during Update.
    s.pathPending = slot.hasPath && (ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
                                     ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
                                     ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH);
    s.remainingDistance = slot.hasPath ? slot.remaining : 0.0f;
    s.onMesh = ag->state == DT_CROWDAGENT_STATE_WALKING;
    return s;
}

int NavCrowd::AgentCount() const {
    int n = 0;
    for (const auto& s : impl_->slots) n += s.active ? 1 : 0;
    return n;
}

} // namespace bm
