#pragma once
// CameraTravelNodes: the guide points of the scene's camera glides, one child transform per
// point. The camera's rail from a start to a goal hops greedily from guide point to guide
// point, always to the nearest one that brings it closer to the goal.
//
//   scene file: { "name": "CameraNodes", "components": [{ "type": "CameraTravelNodes" }],
//                 "children": [{ "name": "N0", "transform": { "position": [1, 2, 0] } }, ...] }

#include "engine/core/Behaviour.h"

#include <glm/glm.hpp>

#include <vector>

namespace bm {

class CameraTravelNodes : public Behaviour {
public:
    // [start, the guide points taken, dest]. From the last point taken, the next is the
    // nearest remaining guide point (ties: child order) strictly closer to `dest` than it;
    // the rail ends when there is none.
    std::vector<glm::vec3> GetRailPoints(const glm::vec3& start, const glm::vec3& dest) const;

    // The sum of the distances between consecutive points.
    static float PolylineLength(const std::vector<glm::vec3>& rail);
};

} // namespace bm
