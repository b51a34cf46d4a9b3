#pragma once
// UIRenderer: draws every canvas as a renderer overlay, after the cameras: root canvases by
// sorting order, each canvas's graphics in hierarchy order, alpha-blended, clipped by their
// RectMasks (scissor). Overlay canvases are drawn in screen pixels; world-space canvases
// through their projection (skipped without one).
//
// Installed by the first canvas that is enabled while the renderer runs; without a renderer
// (plain logic tests) nothing is drawn.

namespace bm {

class UIRenderer {
public:
    static void EnsureInstalled();
    // Draws all canvases into the active target (the overlay calls this).
    static void DrawAll();
};

} // namespace bm
