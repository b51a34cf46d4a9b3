#pragma once
// EaselTestStand: runs the stand-alone easel scene ("easel"), where the canvas painter is
// used without the rest of the game. At start it wires the palette buttons (the colour of
// each button's Image is the brush colour it picks) and the brush-size slider (slider
// value v gives brush size 2v + 1, always odd) to the painter, sends "Initialize" through
// the UI as the panel registry would, starts a new painting on `canvasMesh` and begins
// painting.

#include "engine/core/Behaviour.h"

namespace bm {

class Animator;
class CanvasPainter;
class MeshRenderer;
class Slider;

class EaselTestStand : public Behaviour {
public:
    Ref<CanvasPainter> painter;
    Ref<MeshRenderer> canvasMesh;
    Ref<GameObject> palette;
    Ref<Slider> brushSizeSlider;
    Ref<Animator> brushmongerAnim;

    // Brush size for a slider value: 2 × trunc((2v + 1) × 0.5) + 1.
    static float BrushSizeForSlider(float value);

    void Start() override;
};

} // namespace bm
