#pragma once
// LockedMark: shows its own graphic (a padlock) exactly while the nearest control above it is
// not interactable, so a locked tool says why it does nothing. It follows the control every
// frame; unlocking needs no message.

#include "engine/core/Behaviour.h"

namespace bm {

class LockedMark : public Behaviour {
public:
    void OnEnable() override;
    void LateUpdate() override;

private:
    void Follow();
};

} // namespace bm
