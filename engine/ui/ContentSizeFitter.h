#pragma once
// ContentSizeFitter: sizes its own rect to what its layout sources ask for (for instance a text
// that grows with its content, or a layout group that grows with its children).

#include "engine/core/Behaviour.h"
#include "engine/ui/LayoutElementSource.h"

namespace bm {

enum class FitMode { Unconstrained, MinSize, PreferredSize };

class ContentSizeFitter : public Behaviour, public LayoutController {
public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayout(int axis) override;
    bool controlsSelf() const override { return true; }
};

} // namespace bm
