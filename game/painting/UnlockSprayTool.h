#pragma once
// UnlockSprayTool: unlocks the spray can when a listed faction's fame reaches the threshold.
// Fame already there when the scene starts unlocks it at once, with its card; a spray can
// already usable (a continued game) counts as unlocked without a card.

#include "game/painting/ToolUnlock.h"

namespace bm {

class UnlockSprayTool : public ToolUnlock {
protected:
    bool ToolUsable(const CanvasPainter& painter) const override;
    void EnableTool(CanvasPainter& painter) override;
    void FirstCheck(CanvasPainter* painter) override;
};

} // namespace bm
