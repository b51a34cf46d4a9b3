#pragma once
// KinematicBody: marks an object whose colliders move under code control (characters).
// Trigger zones report only colliders of such objects, so static scenery never "enters".

#include "engine/core/Behaviour.h"

namespace bm {

class KinematicBody : public Behaviour {};

} // namespace bm
