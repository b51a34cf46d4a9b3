/*
 * Registers the TutorialArrows marker component, which exposes no editor fields.
 */
#include "game/progression/TutorialArrows.h"

#include "engine/core/Reflection.h"

namespace bm {

BM_REGISTER_COMPONENT(TutorialArrows, Behaviour) {}

} // namespace bm
