#pragma once
// TutorialArrows: marks the object holding the introduction's guiding arrows, which the
// GameIntroductor shows and hides; the component itself does nothing.

#include "engine/core/Behaviour.h"

namespace bm {

class TutorialArrows : public Behaviour {};

} // namespace bm
