#pragma once
// TapTarget: where on the screen a scripted tap on a scene object lands, and whether the
// game would see that tap reach the object.
//
//   auto point = TapTarget::Resolve("Gallery/Easel", Physics::DefaultRaycastLayers);
//
// Paths are names from a root object of any loaded scene (objects kept across scene loads
// included) down through the children, split at "/". The point: for a UI element (a
// RectTransform under a Canvas) the centre of its rect on the screen; for any other object
// the centre of the world bounds of its enabled renderers (itself and its active
// descendants; their colliders when none has a renderer) seen through the main camera.
// Errors, each a message that starts with the quoted path: no such object ("is not found"), an ambiguous path (same-named
// siblings, or roots of that name in several scenes), an inactive object, and "occluded":
// the point is off the screen or behind the camera, the UI's top hit there is not the
// element or one of its children (for a 3D object: any UI element there at all), or the
// physics ray cast from the main camera through the point with `raycastMask` does not hit
// the object or one of its children first.

#include "engine/core/Status.h"

#include <glm/glm.hpp>

#include <string>

namespace bm {

class GameObject;

class TapTarget {
public:
    static Result<GameObject*> Find(const std::string& path);
    static Result<glm::vec2> Resolve(const std::string& path, int raycastMask);
};

} // namespace bm
