/*
 * Connects the base class's unlocking to the painter's lazy brush, with a first check that never
 * asks ConditionTrue().
 */
#include "game/painting/UnlockLazyTool.h"

#include "engine/core/Reflection.h"
#include "game/painting/CanvasPainter.h"

namespace bm {

BM_REGISTER_COMPONENT(UnlockLazyTool, ToolUnlock) {}

bool UnlockLazyTool::ToolUsable(const CanvasPainter& painter) const { return painter.IsLazyBrushEnabled(); }

void UnlockLazyTool::EnableTool(CanvasPainter& painter) { painter.EnableLazyBrushTool(true); }

void UnlockLazyTool::FirstCheck(CanvasPainter* painter) {
    // Only a painter that already has the tool counts as unlocked; a null painter is passed on to
    // Unlock().
    if (painter && ToolUsable(*painter)) unlocked = true;
    else Unlock(painter);
}

} // namespace bm
