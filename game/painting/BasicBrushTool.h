#pragma once
// BasicBrushTool: the round brush. While the primary button is held it paints a straight
// segment with round caps from the previous frame's pointer position to the current one,
// or a dot when a press begins inside the canvas without a previous point. Each stamp is one
// pass of "Hidden/PaintShader" from the paint layer into a pooled target and a copy back.
// It drives the painting character's arm ("Horizontal", "Vertical", "OnCanvas"), fades the
// looping brush sound with the stroke's speed and feeds the painter's stroke recorder.
//
// Every stamp is limited to the pixels its segment can reach (a scissored pass and a
// copy back of that rectangle only), which writes exactly the pixels the full-canvas pass
// would; `scissoredStamps` = false runs full-canvas passes instead.

#include "game/painting/BrushTool.h"

#include <memory>

namespace bm {

class AudioSource;
class Material;
class RenderTexture;
class Texture2D;
struct RectInt;

class BasicBrushTool : public BrushTool {
public:
    BasicBrushTool();

    float currentBrushSize = 1.0f;
    Color currentColor = Color::Black();
    std::shared_ptr<Material> painterShader;
    glm::vec2 previous{0.0f};
    bool wasInsideCanvas = false;
    std::shared_ptr<Material> cursorShader;
    Ref<Animator> brushmongerAnim;
    Ref<AudioSource> paintingSound; // looping brush sound; the tool only sets its volume
    float paintVolume = 1.0f;
    float currentPaintVolume = 0.0f;
    float audioMouseSpeedVolume = 0.0f;
    std::shared_ptr<Texture2D> cursorTexture;
    std::shared_ptr<RenderTexture> cursorBlitTexture;
    bool scissoredStamps = true;

    void Start() override;
    void LateUpdate() override;

    void Construct() override;
    void OnCanvasFlipChange(bool isPortrait) override;
    void OnRenderTextureUpdate(std::shared_ptr<RenderTexture> tex) override;
    void OnActivate(Animator* anim) override;
    void OnDeactivate() override;
    void OnColorChange(Color newColor) override;
    void OnBrushSizeChange(float newSize) override;
    void RenderCursor(RenderTexture* target, float cursorSize) override;
    std::shared_ptr<Texture2D> GetCursorImage(glm::vec2 size, Texture2D* cursorSample) override;
    void OnDrawUpdate(glm::vec2 canvasMousePos, glm::vec2 rectSize, StrokeRecorder* strokeRecorder,
                      const PointerSample& pointer) override;

    // One segment from `previous` to `current` (snapped to whole pixels), units of height / m.
    void DrawLine(glm::vec2 current, float m);
    // One dot at `current`.
    void DrawDot(glm::vec2 current);

    // The paint-layer pixels a stamp of radius `radius` along a -> b can write, clipped to the layer.
    static RectInt StampBounds(glm::vec2 a, glm::vec2 b, float radius, int width, int height);
    // True when a press over a notification card shown above the canvas blocks painting.
    static bool BlockedByOverlay(const PointerSample& pointer);

protected:
    float CanvasScaleFactor() const;

private:
    // Draws the paint layer through `pass` into a pooled target and copies the result back.
    void Stamp(int pass, const RectInt& bounds);
    bool SoundPlaying() const;
    glm::vec2 CanvasSize() const;
};

} // namespace bm
