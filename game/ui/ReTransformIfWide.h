#pragma once
// ReTransformIfWide: on screens wider than 3 : 2 takes the layout of its sibling named after it
// plus "_WideValues" (pivot, anchors, position, size, scale and rotation).

#include "engine/core/Behaviour.h"

namespace bm {

class RectTransform;

class ReTransformIfWide : public Behaviour {
public:
    Ref<RectTransform> targetValues;

    void Awake() override;
};

} // namespace bm
