/*
 * Finds a standing place by testing square cells against the points others occupy and against the
 * navigation mesh. GetSpot gathers those points and gives them to FindSpot, with NearestOnWalkable
 * as the mesh query. A cell that fails but has mesh nearby is split into four smaller ones for the
 * next level, so the search goes from coarse to fine.
 */
#include "game/agents/IdleSpotSelector.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavAreas.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavSystem.h"
#include "game/agents/AgentInteractable.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <utility>

#include <fmt/format.h>

namespace bm {

BM_REGISTER_COMPONENT(IdleSpotSelector, Behaviour) {}

std::vector<IdleSpotSelector::Occupied> IdleSpotSelector::GatherOccupied() {
    std::vector<Occupied> occupied;
    float largest = 0.0f;
    // The searching character's own agent is not left out, so its present destination counts as
    // occupied too.
    for (NavMeshAgent* agent : FindObjectsOfType<NavMeshAgent>()) {
        occupied.push_back({agent->destination(), agent->radius});
        largest = std::max(largest, agent->radius);
    }
    // Must follow the agent loop, which completes `largest`. Without agents it is 0 and these
    // points have no extent.
    for (AgentInteractable* i : FindObjectsOfType<AgentInteractable>()) occupied.push_back({i->interactionPoint(), largest});
    for (GameObject* exit : GameObject::FindGameObjectsWithTag("Exit")) occupied.push_back({exit->transform()->GetPosition(), largest});
    return occupied;
}

bool IdleSpotSelector::Overlaps(const Occupied& p, const Cell& cell) {
    const glm::vec3 d = p.position - cell.center;
    glm::vec3 e(cell.width, 0.0f, cell.height);
    const float len = glm::length(e);
    // A square of half-side 20 and a radius of 0.5 give 20 + 0.5 / √2 ≈ 20.35 on each axis. The
    // length test avoids dividing by zero for a cell without size.
    if (len > 0.0f) e += e / len * p.radius;
    return std::abs(d.x) <= e.x && std::abs(d.z) <= e.z;
}

std::optional<glm::vec3> IdleSpotSelector::NearestOnWalkable(const glm::vec3& position, float maxDistance) {
    const int area = NavAreas::GetAreaFromName("Walkable");
    // A negative index gives an empty mask; otherwise one bit is set, so area 3 gives 8.
    const int mask = area < 0 ? 0 : static_cast<int>(1u << (area % 32));
    // "Any distance": far beyond any room, yet finite for the mesh's tile lookup.
    const float reach = maxDistance < 0.0f ? AnyDistance : maxDistance;
    if (auto hit = NavSystem::FindNearestPoint(position, reach, mask)) return hit->position;
    return std::nullopt;
}

namespace {
std::string IdleCellListText(const std::deque<IdleSpotSelector::Cell>& cells) {
    std::string s = "[";
    for (const auto& c : cells) s += fmt::format("({}, {}, {}) {}x{} ", c.center.x, c.center.y, c.center.z, c.width, c.height);
    return s + "]";
}
} // namespace

std::optional<glm::vec3> IdleSpotSelector::FindSpot(const glm::vec3& center, std::span<const Occupied> occupied, const NearestWalkable& nearest) {
    std::deque<Cell> current{Cell{center, areaSize, areaSize}};
    std::vector<Cell> next;
    std::optional<Cell> found;
    // Each pass tests one cell. The limit ends a search whose cells keep being split without one
    // being free.
    for (int i = 0; i < MaxIterations && !found; ++i) {
        // The level is used up: its children are shuffled by sorting on random keys and become the
        // new level.
        if (current.empty()) {
            std::vector<std::pair<float, Cell>> keyed;
            keyed.reserve(next.size());
            for (const Cell& c : next) keyed.emplace_back(Random::Range(0.0f, 1.0f), c);
            std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
            for (auto& [key, c] : keyed) current.push_back(c);
            next.clear();
        }
        // Still empty means that no cell of the last level was split, so there is nothing left to
        // try.
        if (current.empty()) {
            Log::Info("Cell list: {}", IdleCellListText(current));
            Log::Info("Cell list count: {}", current.size());
            Log::Error("Could not find a cell to use for spot position at index: {}", i);
            break;
        }
        const Cell c = current.front();
        current.pop_front();
        const bool free = std::none_of(occupied.begin(), occupied.end(), [&](const Occupied& p) { return Overlaps(p, c); });
        if (free && nearest(c.center, 0.1f)) {
            found = c;
        } else if (nearest(c.center, c.width * 1.42f)) {
            // Only cells with mesh within 1.42 half-sides of the centre get here, just over the √2
            // that reaches a corner; others are dropped with their whole area.
            const float w = c.width * 0.5f, h = c.height * 0.5f;
            // A cell at 0 with half-side 20 gives centres at ±10 with half-side 10, which together
            // cover it exactly.
            for (auto [sx, sz] : {std::pair{1.0f, 1.0f}, {-1.0f, -1.0f}, {-1.0f, 1.0f}, {1.0f, -1.0f}})
                next.push_back(Cell{c.center + glm::vec3(sx * w, 0.0f, sz * h), w, h});
        }
    }
    if (found)
        if (auto p = nearest(found->center, -1.0f)) return p;
    Log::Error("Could not find a valid location");
    return std::nullopt;
}

glm::vec3 IdleSpotSelector::GetSpot() const {
    const glm::vec3 own = transform()->GetPosition();
    const std::vector<Occupied> occupied = GatherOccupied();
    return FindSpot(own, occupied, NearestOnWalkable).value_or(own);
}

} // namespace bm
