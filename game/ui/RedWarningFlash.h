#pragma once
// RedWarningFlash: colours its image from a gradient over the life of the bid card above it
// (0 when the card starts, 1 when its duration has passed).

#include "engine/core/Behaviour.h"
#include "engine/core/Gradient.h"

namespace bm {

class RedWarningFlash : public Behaviour {
public:
    Gradient colors;
    float startTime = 0.0f;
    // Seconds the gradient spans: the bid card's duration, found at start.
    float timeScale = 1.0f;

    void Start() override;
    void Update() override;
};

} // namespace bm
