#pragma once
// PostProcess: the image effects of a camera. When a camera renders and its object carries
// enabled effect components — FrustumJitter, AmbientOcclusion, Bloom, ContrastEnhance,
// ColorCurves — the scene is drawn into a temporary target of the camera's viewport size
// (with a depth texture when an effect reads depth) and reaches the camera's own target
// through them, in this fixed order whatever the order of the components:
//
//   1. FrustumJitter: the scene is drawn with a jittered projection and resolved into its history
//   2. AmbientOcclusion: occlusion from the depth, half resolution
//   3. Bloom: the glow of the bright parts, half resolution and smaller
//   4. the final pass (one full-screen pass, "Hidden/PostFinal"): occlusion, glow, then the
//      colour curves and saturation (ColorCurves) and the contrast (ContrastEnhance), written
//      into the camera's viewport
//
// Bloom, AmbientOcclusion and ContrastEnhance with an intensity of 0 are skipped, costing
// nothing. With none of them enabled the camera draws straight into its target. Effects assume a
// camera that clears its colour (the temporary starts undefined). Shaders: assets/shaders/
// Hidden/Post*.shader; a missing one is logged once and the camera then draws without
// effects. Main thread only; a steady frame allocates nothing here.

namespace bm {

class Camera;

class PostProcess {
public:
    // Renders `camera` through its enabled effects; false (nothing drawn) if it has none.
    static bool Render(Camera& camera);
    // Frees the shared materials (renderer shut-down).
    static void ReleaseResources();
};

} // namespace bm
