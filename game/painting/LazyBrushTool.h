#pragma once
// LazyBrushTool: the steady pen, a round brush whose painting point trails the pointer. Each
// frame the point covers `brushSpeed` x frame time of its remaining distance to the pointer,
// so quick jitters are smoothed away and a flick ends short of where the pointer went; a
// press starts at the pointer. Segments, dots, sounds and the stroke record all follow the
// trailing point, which an image on the canvas shows while the tool is current.

#include "game/painting/BasicBrushTool.h"

namespace bm {

class RenderTexture;
class RectTransform;

class LazyBrushTool : public BasicBrushTool {
public:
    glm::vec2 brushPosition{0.0f};
    float brushSpeed = 1.0f;
    // The trailing point's mark, drawn through the cursor shader when the tool is constructed.
    std::shared_ptr<RenderTexture> lagCursor;
    Ref<RectTransform> lagImageTransform;

    void Construct() override;
    void OnActivate(Animator* anim) override;
    void OnDeactivate() override;
    void OnBrushSizeChange(float newSize) override;
    void OnDrawUpdate(glm::vec2 canvasMousePos, glm::vec2 rectSize, StrokeRecorder* strokeRecorder,
                      const PointerSample& pointer) override;

    // Side of the trailing point's mark in pixels.
    static constexpr int LagCursorSize = 32;
};

} // namespace bm
