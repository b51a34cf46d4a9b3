#pragma once
// ToggleGroup: at most one of its toggles is on. With allowSwitchOff false, one stays on.

#include "engine/core/Behaviour.h"

#include <vector>

namespace bm {

class Toggle;

class ToggleGroup : public Behaviour {
public:
    bool allowSwitchOff = false;

    void RegisterToggle(Toggle* t);
    void UnregisterToggle(Toggle* t);
    // Turns every other toggle of the group off.
    void NotifyToggleOn(Toggle* t, bool notify = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    std::vector<Toggle*> toggles() const;
    void SetAllTogglesOff(bool notify = true);

    void Start() override;

private:
    std::vector<Ref<Toggle>> toggles_;
};

} // namespace bm
