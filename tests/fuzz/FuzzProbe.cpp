/*
 * Registers the probe's types with the reflection system under the field names that scene files
 * use, and follows loaded references in Awake. Adding up string lengths forces real reads of the
 * referenced objects, so a dangling reference is touched instead of merely being stored.
 */
#include "tests/fuzz/FuzzProbe.h"

#include "engine/core/Transform.h"
#include "engine/core/Reflection.h"

namespace bm::fuzz {

// Reads through every reference the loader filled in, so that a bad one shows up here.
void FuzzProbe::Awake() {
    // Reset first, so that a repeated call does not add to the old sum. Null references add
    // nothing: a peer labelled "abc" and a target named "Box" give 6.
    seen = 0;
    if (peer) seen += peer->label.size();
    if (target) seen += target->name.size();
    for (const auto& a : anchors)
        if (a) seen += a->gameObject()->name.size();
    for (const auto& s : steps)
        if (s.marker) seen += s.marker->tag.size();
}

} // namespace bm::fuzz

using bm::fuzz::FuzzProbe;
using bm::fuzz::ProbeMood;
using bm::fuzz::ProbeStep;

// The values have gaps (0, 2, 7), so a name's position in this list is not its value.
BM_REGISTER_ENUM(ProbeMood, {{"Calm", ProbeMood::Calm}, {"Busy", ProbeMood::Busy}, {"Angry", ProbeMood::Angry}});
BM_REGISTER_RECORD(ProbeStep) {
    t.Field("weight", &ProbeStep::weight);
    t.Field("counts", &ProbeStep::counts);
    t.Field("marker", &ProbeStep::marker);
}
// The member seen is left out because Awake computes it.
BM_REGISTER_COMPONENT(FuzzProbe, bm::Behaviour) {
    t.Field("flag", &FuzzProbe::flag);
    t.Field("count", &FuzzProbe::count);
    t.Field("small", &FuzzProbe::small);
    t.Field("big", &FuzzProbe::big);
    t.Field("huge", &FuzzProbe::huge);
    t.Field("ratio", &FuzzProbe::ratio);
    t.Field("precise", &FuzzProbe::precise);
    t.Field("label", &FuzzProbe::label);
    t.Field("mood", &FuzzProbe::mood);
    t.Field("size", &FuzzProbe::size);
    t.Field("offset", &FuzzProbe::offset);
    t.Field("plane", &FuzzProbe::plane);
    t.Field("turn", &FuzzProbe::turn);
    t.Field("tint", &FuzzProbe::tint);
    t.Field("step", &FuzzProbe::step);
    t.Field("steps", &FuzzProbe::steps);
    t.Field("weights", &FuzzProbe::weights);
    t.Field("target", &FuzzProbe::target);
    t.Field("peer", &FuzzProbe::peer);
    t.Field("anchors", &FuzzProbe::anchors);
}
