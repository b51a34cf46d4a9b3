#pragma once
// SprayBrushTool: the spray can. Every frame in which the primary button is held after a
// press has reached the canvas, it sprays once at the pointer through "Hidden/SprayCanShader"
// (a noise texture of the canvas's size and that frame's duration decide where the specks
// fall), so holding still keeps adding paint. A press that starts beside the canvas begins
// spraying once the pointer slides onto it and then follows the pointer anywhere until
// release. The can hisses (start, then loop) while the pointer stays within 40 % of the
// canvas beyond its edges, and sighs (end) when it leaves that band or the press ends.
//
// Sprayed frames feed the stroke recorder with the pointer's screen position scaled to the
// UI canvas (three times the units of the basic brush).

#include "game/painting/BrushTool.h"

#include "engine/core/Routine.h"

#include <memory>

namespace bm {

class AudioSource;
class Material;
class RenderTexture;
class Texture2D;

class SprayBrushTool : public BrushTool {
public:
    SprayBrushTool();

    std::shared_ptr<Material> sprayShader;
    std::shared_ptr<Texture2D> brushTexture; // the noise texture, canvas-sized
    float sprayIntensity = 0.02f;
    std::shared_ptr<Material> cursorShader;
    Ref<Animator> brushmongerAnim;
    Ref<AudioSource> sprayLoopSource, sprayStartSource, sprayEndSource;
    std::shared_ptr<Texture2D> cursorTexture;
    std::shared_ptr<RenderTexture> cursorBlitTexture;
    bool beginPainting = false;
    bool spraySoundRunning = false;

    void Construct() override;
    void OnCanvasFlipChange(bool isPortrait) override;
    void OnActivate(Animator* anim) override;
    void OnDeactivate() override;
    void OnColorChange(Color newColor) override;
    void OnBrushSizeChange(float newSize) override;
    void RenderCursor(RenderTexture* target, float cursorSize) override;
    std::shared_ptr<Texture2D> GetCursorImage(glm::vec2 size, Texture2D* cursorSample) override;
    void OnDrawUpdate(glm::vec2 canvasMousePos, glm::vec2 rectSize, StrokeRecorder* strokeRecorder,
                      const PointerSample& pointer) override;

    // One puff at `uv` (canvas-relative 0..1) for a frame of `delta` seconds.
    void Spray(glm::vec2 uv, float delta);

    // The band around the canvas, in canvas-relative units, where the can sounds.
    static bool WithinSoundBand(glm::vec2 uv);

private:
    Routine StartSpraySound();
    void StopSpraySound();
    float CanvasScaleFactor() const;

    float brushSize_ = 1.0f;
};

} // namespace bm
