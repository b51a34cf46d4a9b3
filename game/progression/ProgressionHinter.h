#pragma once
// ProgressionHinter: the fame hints of one scene visit. At its first frame it orders
// `hints.hints` by requiredFame (equal thresholds keep their order) and listens to the
// Player's fame; each fame change shows, in order, every hint whose threshold the highest
// fame among `hints.factions` has reached, so one change can show several. A hint shows at
// most once per visit; a new visit (a scene change or a continued game) starts afresh.

#include "engine/core/Behaviour.h"
#include "game/progression/FameHint.h"

#include <cstdint>
#include <vector>

namespace bm {

class ProgressionHinter : public Behaviour {
public:
    FameHint hints;                 // editor-set

    int32_t hintIterator = 0;       // index into orderedHints of the next hint
    std::vector<Hint> orderedHints;

    // Card time of a hint: hintDuration x 2.1 seconds.
    static float CardDuration(const Hint& hint) { return hint.hintDuration * 2.1f; }

    void Start() override;
    void UpdateHints();
};

} // namespace bm
