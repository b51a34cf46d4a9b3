#pragma once
// SwapIfTablet: on the first frame keeps `phone` active only on a phone and `tablet` only on a tablet.

#include "engine/core/Behaviour.h"

namespace bm {

class SwapIfTablet : public Behaviour {
public:
    Ref<GameObject> phone;
    Ref<GameObject> tablet;

    void Start() override;
};

} // namespace bm
