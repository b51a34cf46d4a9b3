#pragma once
// HideIfNonInteractable: shows its own graphic exactly while the nearest control above it is
// interactable (an icon hidden while its tool is locked). Re-checked when enabled and on the
// "UpdateVisibility" message.

#include "engine/core/Behaviour.h"

namespace bm {

class HideIfNonInteractable : public Behaviour {
public:
    void UpdateVisibility();
    void OnEnable() override;
};

} // namespace bm
