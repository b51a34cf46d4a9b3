#pragma once
// ScaleForPlatform: scales its object uniformly by tabletScale on a tablet, mobileScale on a phone.

#include "engine/core/Behaviour.h"

namespace bm {

class ScaleForPlatform : public Behaviour {
public:
    float tabletScale = 1.0f;
    float mobileScale = 1.0f;

    void Awake() override;
};

} // namespace bm
