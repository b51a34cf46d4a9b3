#pragma once
// UnlockLazyTool: unlocks the steady pen in the scenes that grant it: at the scene's start,
// whatever the fame, unless it is usable already (then it counts as unlocked, without a
// card); its card follows 3 seconds later. Until then a listed faction reaching the
// threshold unlocks it as UnlockSprayTool does for the spray can.

#include "game/painting/ToolUnlock.h"

namespace bm {

class UnlockLazyTool : public ToolUnlock {
protected:
    bool ToolUsable(const CanvasPainter& painter) const override;
    void EnableTool(CanvasPainter& painter) override;
    void FirstCheck(CanvasPainter* painter) override;
    float CardDelay() const override { return 3.0f; }
};

} // namespace bm
