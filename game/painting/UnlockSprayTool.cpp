/*
 * Connects the base class's unlocking to the painter's spray brush, with a first check that
 * depends on fame.
 */
#include "game/painting/UnlockSprayTool.h"

#include "engine/core/Reflection.h"
#include "game/painting/CanvasPainter.h"

namespace bm {

BM_REGISTER_COMPONENT(UnlockSprayTool, ToolUnlock) {}

bool UnlockSprayTool::ToolUsable(const CanvasPainter& painter) const { return painter.IsSprayBrushEnabled(); }

void UnlockSprayTool::EnableTool(CanvasPainter& painter) { painter.EnableSprayTool(true); }

void UnlockSprayTool::FirstCheck(CanvasPainter* painter) {
    // Usability is tested before fame: the other way round, a restored tool whose faction is still
    // at the threshold would get its card again.
    if (painter && ToolUsable(*painter)) unlocked = true;
    else if (ConditionTrue()) Unlock(painter);
}

} // namespace bm
