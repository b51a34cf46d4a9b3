#pragma once
// Physics: queries over the enabled colliders of the loaded scenes, and the trigger step.
//
//   Ray r = Camera::main()->ScreenPointToRay(Input::mousePosition());
//   if (auto hit = Physics::Raycast(r, Physics::Infinity, LayerMask::GetMask({"Walkable", "Interactable"})))
//       Go(hit->point);
//
// Layer masks select colliders by their object's layer (bit 1 << layer; names in LayerMask,
// which the physics reads from assets/layers.json when its first collider appears).
// Triggers are tested after every fixed step; see Collider. Main thread only.

#include "engine/physics/RaycastHit.h"

#include <glm/glm.hpp>

#include <limits>
#include <optional>
#include <vector>

namespace bm {

class Collider;

enum class QueryTriggers { Collide, Ignore };

class Physics {
public:
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr int IgnoreRaycastLayer = 2;
    static constexpr int AllLayers = -1;
    // Every layer but "Ignore Raycast".
    static constexpr int DefaultRaycastLayers = ~(1 << IgnoreRaycastLayer);

    // The nearest hit, if any.
    static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance, int layerMask,
                                             QueryTriggers triggers = QueryTriggers::Collide);
    // Every hit, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                              QueryTriggers triggers = QueryTriggers::Collide);
    // True when the two shapes overlap (touching counts).
    static bool Overlap(const Collider& a, const Collider& b);

    // The ray from the eye through a screen point (pixels, origin bottom-left) for a camera
    // with the given view-projection matrix (OpenGL clip space) and viewport size in pixels.
    static Ray ScreenPointToRay(const glm::vec2& screenPoint, const glm::vec2& viewportSize, const glm::mat4& viewProjection);

    // Compares trigger overlaps with the last step and reports changes (the fixed-step hook).
    static void StepTriggers();

    // --- used by Collider -----------------------------------------------------------------
    static void Register(Collider* c);
    static void Unregister(Collider* c);
};

} // namespace bm
