/*
 * Gathers a frame's pointer state from the virtual getters and the event system's current hits.
 * Sample goes through SampleInto, so both fill the same fields the same way.
 */
#include "game/painting/IInput.h"

#include "engine/ui/EventSystem.h"

namespace bm {

PointerSample IInput::Sample() const {
    PointerSample sample;
    SampleInto(sample);
    return sample;
}

void IInput::SampleInto(PointerSample& out) const {
    out.position = glm::vec2(mousePosition());
    out.scrollDelta = mouseScrollDelta();
    out.held = GetButton("Fire1");
    out.down = GetButtonDown("Fire1");
    out.up = GetButtonUp("Fire1");
    const std::vector<RaycastResult>& hits = EventSystem::CurrentPointerHits();
    out.uiHits.assign(hits.begin(), hits.end());
}

} // namespace bm
