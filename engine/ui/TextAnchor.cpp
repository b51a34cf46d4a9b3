/*
 * Gives the nine anchor values their names for reflection.
 */
#include "engine/ui/TextAnchor.h"

#include "engine/core/Reflection.h"

namespace bm {

// Names are tied to values, not positions, but the enum's own order matters: MiddleRight is 5, so
// 5 % 3 gives fraction 1 across and 5 / 3 gives 0.5 down.
BM_REGISTER_ENUM(TextAnchor, {{"UpperLeft", TextAnchor::UpperLeft},
                              {"UpperCenter", TextAnchor::UpperCenter},
                              {"UpperRight", TextAnchor::UpperRight},
                              {"MiddleLeft", TextAnchor::MiddleLeft},
                              {"MiddleCenter", TextAnchor::MiddleCenter},
                              {"MiddleRight", TextAnchor::MiddleRight},
                              {"LowerLeft", TextAnchor::LowerLeft},
                              {"LowerCenter", TextAnchor::LowerCenter},
                              {"LowerRight", TextAnchor::LowerRight}});

} // namespace bm
