#pragma once
// ContentChildSizeFitter: keeps its own width at the width of the content-size-fitted rect under
// it plus a margin (at least minSize); the height is left alone.

#include "engine/core/Behaviour.h"

namespace bm {

class ContentSizeFitter;
class RectTransform;

class ContentChildSizeFitter : public Behaviour {
public:
    Ref<ContentSizeFitter> fitter;
    Ref<RectTransform> child;
    Ref<RectTransform> rectTransform;
    float margin = 35.0f;
    float minSize = 0.0f;

    void Start() override;
    void Update() override;
};

} // namespace bm
