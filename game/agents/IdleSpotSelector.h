#pragma once
// IdleSpotSelector: finds a free place to stand for the character it is on (customers, ending
// visitors): a point on the "Walkable" navigation area that no character is heading for and
// that is not in front of an interactable or at the exit.
//
//   glm::vec3 spot = GetComponent<IdleSpotSelector>()->GetSpot();
//
// The search covers a square of half-side `areaSize` around the character, subdivided level by
// level (breadth first, the cells of a level in random order), and takes the centre of the
// first cell that lies on the walkable mesh and overlaps no occupied point, so spots spread out
// while the room is empty and fill the gaps as it gets crowded. Without a free cell it gives the
// character's own position (it stays where it is). Stateless between calls; main thread.

#include "engine/core/Behaviour.h"

#include <functional>
#include <optional>
#include <span>
#include <vector>

#include <glm/glm.hpp>

namespace bm {

class IdleSpotSelector : public Behaviour {
public:
    static inline float areaSize = 20.0f; // half the side of the searched square
    static constexpr int MaxIterations = 5000;
    static constexpr float AnyDistance = 1000.0f; // the reach of a nearest-point query without a limit

    // A cell: `center` ± `width` along world x, ± `height` along world z (half-extents).
    struct Cell {
        glm::vec3 center{0.0f};
        float width = 0.0f, height = 0.0f;
    };
    // A point someone occupies, with its radius.
    struct Occupied {
        glm::vec3 position{0.0f};
        float radius = 0.0f;
    };
    // The nearest point of the walkable mesh within a distance, if any (any distance for a
    // negative one).
    using NearestWalkable = std::function<std::optional<glm::vec3>(const glm::vec3& position, float maxDistance)>;

    // A free spot (see above); this object's position when none is found.
    glm::vec3 GetSpot() const;

    // The occupied points of the scene: every navigation agent's destination (its radius),
    // every interactable's interaction point and every "Exit" object (the largest agent radius).
    static std::vector<Occupied> GatherOccupied();
    // Whether `p` overlaps `cell`: |d.x| ≤ e'.x and |d.z| ≤ e'.z with e = (width, 0, height)
    // grown by r along its own direction (a square gets r / √2 on each axis).
    static bool Overlaps(const Occupied& p, const Cell& cell);
    // The search around `center`: the projected centre of the first free walkable cell, or none.
    static std::optional<glm::vec3> FindSpot(const glm::vec3& center, std::span<const Occupied> occupied, const NearestWalkable& nearest);
    // The navigation mesh's nearest point on the area "Walkable".
    static std::optional<glm::vec3> NearestOnWalkable(const glm::vec3& position, float maxDistance);
};

} // namespace bm
