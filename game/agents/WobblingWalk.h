#pragma once
// WobblingWalk: the swaying stroll along an entrance path that critics and the ending's
// visitors share. It moves the body's transform itself, frame by frame, so whoever awaits it
// switches off the navigation agent, animation driver and action system around it.
//
//   co_await WobblingWalk(transform(), nodes, nav->speed);
//
// Each segment runs from where the body stood to the next node in (distance ÷ speed) seconds
// of scaled time, with a sideways sway of sin(sin(sin(t·a·π)·b·π)·c·π) × 0.13 units, t being
// the time walked times speed over the length of the whole path from its first node; the
// gait a (integer 1..3), b in [0.1, 0.8] and c in [0.1, 1.5] is drawn from the seeded Random
// when the walk starts. A zero-length segment is skipped; the walk ends on the last node, or
// at once without speed. It stops when the body is destroyed. Main thread.

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

#include <vector>

#include <glm/glm.hpp>

namespace bm::agents {

// Walks `body` through `nodes` in order from where it stands, one segment after another at
// `speed` units per second, swaying sideways by sin(sin(sin(t*a*pi)*b*pi)*c*pi)*0.13 with the gait
// a (integer 1..3), b in [0.1, 0.8], c in [0.1, 1.5] drawn from the seeded Random when it starts,
// and facing along each segment (vertical part removed, world up). Moves the transform directly.
Routine WobblingWalk(Ref<Transform> body, std::vector<glm::vec3> nodes, float speed);

} // namespace bm::agents
