/*
 * Builds the polyline a camera glide follows and measures it. GetRailPoints moves child positions
 * one by one from a pool into the rail, so a guide point is used at most once and the loop must
 * end.
 */
#include "game/camera/CameraTravelNodes.h"

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

#include <algorithm>

namespace bm {

BM_REGISTER_COMPONENT(CameraTravelNodes, Behaviour) {}

std::vector<glm::vec3> CameraTravelNodes::GetRailPoints(const glm::vec3& start, const glm::vec3& dest) const {
    std::vector<glm::vec3> remaining;
    for (Transform* child : transform()->children()) remaining.push_back(child->GetPosition());
    std::vector<glm::vec3> rail{start};
    for (;;) {
        const glm::vec3 last = rail.back();
        // Distances are taken from the newest rail point, so the pool is sorted again each round.
        // Going from 0 to 10 with guides at -1, 3 and 6, the nearest, -1, is passed over and the
        // rail is 0, 3, 6, 10.
        std::stable_sort(remaining.begin(), remaining.end(),
                         [&](const glm::vec3& a, const glm::vec3& b) { return glm::distance(a, last) < glm::distance(b, last); });
        const float lastToDest = glm::distance(last, dest);
        auto next = std::find_if(remaining.begin(), remaining.end(), [&](const glm::vec3& p) { return glm::distance(p, dest) < lastToDest; });
        if (next == remaining.end()) break;
        rail.push_back(*next);
        remaining.erase(next);
    }
    rail.push_back(dest);
    return rail;
}

float CameraTravelNodes::PolylineLength(const std::vector<glm::vec3>& rail) {
    float length = 0.0f;
    for (size_t i = 1; i < rail.size(); ++i) length += glm::distance(rail[i - 1], rail[i]);
    return length;
}

} // namespace bm
