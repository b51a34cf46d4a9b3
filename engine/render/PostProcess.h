#pragma once
// PostProcess: the image effects of a camera, from the effect components on its object —
// FrustumJitter, AmbientOcclusion, Bloom, ContrastEnhance, ColorCurves.
//
// The colour curves and the contrast are a per-pixel grade (ScreenGrade): when they are the
// only enabled effects (the usual case) the camera draws straight into its target and the
// scene's own shaders grade their colours as they write them (Include/Grade.glsl), the clear
// colour graded on the CPU alike; no full-screen pass is added. The UI, drawn after the
// cameras with shaders of its own, stays ungraded. Shaders that do not call bm_Graded draw
// ungraded, and a blended surface is graded before it is blended. Shaders have variants
// with and without the grade (Shader.h), so the grade costs nothing while it is off.
//
// When an effect that reads the picture or its depth is on, the scene is drawn ungraded into
// a temporary target of the camera's viewport size (with a depth texture when an effect reads
// depth) and reaches the camera's own target through the effects, in this fixed order
// whatever the order of the components:
//
//   1. FrustumJitter: the scene is drawn with a jittered projection and resolved into its history
//   2. AmbientOcclusion: occlusion from the depth, half resolution
//   3. Bloom: the glow of the bright parts, half resolution and smaller
//   4. the final pass (one full-screen pass, "Hidden/PostFinal"): occlusion, glow, then the
//      same grade, written into the camera's viewport
//
// Bloom, AmbientOcclusion and ContrastEnhance with an intensity of 0 are skipped, costing
// nothing. Effects assume a camera that clears its colour (the temporary starts undefined).
// Shaders: assets/shaders/Hidden/Post*.shader; a missing one is logged once and the camera
// then draws without the effects that need the pass. Main thread only; a steady frame
// allocates nothing here.

namespace bm {

class Camera;

class PostProcess {
public:
    // Renders `camera` with its enabled effects; false (nothing drawn) if it has none.
    static bool Render(Camera& camera);
    // Frees the shared materials (renderer shut-down).
    static void ReleaseResources();
};

} // namespace bm
