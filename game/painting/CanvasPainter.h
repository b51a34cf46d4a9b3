#pragma once
// CanvasPainter: the component behind the easel's canvas image. It owns the paint layer
// (`renderTex`), the world canvas texture shown on the easel mesh (`canvasRenderTex`), a CPU
// copy of the paint layer (`canvasCache`) from which a lost paint layer is rebuilt, the brush
// colour and size, the brush tools and which one is current, the cursor preview, the canvas
// orientation and the stroke record of the painting on the easel.
//
// Once per frame, after all other updates, it hands the pointer (in canvas pixels, origin
// lower left: the canvas image's pivot is its lower-left corner) to the current tool and
// then recomposes the world canvas texture. It reads the pointer once per frame, as one
// PointerSample from the InputService, and its tools take it from there.
//
//   painter->Initialize();                 // once ("Initialize" broadcast)
//   painter->NewPainting(easelCanvasMesh);  // a white canvas on that mesh
//   painter->BeginPainting();               // the current tool follows the pointer
//   auto copy = painter->GetCanvasCopy();   auto record = painter->TakeStrokeRecord();

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "game/common/ObservableValue.h"
#include "game/painting/PointerSample.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

namespace bm {

class Animator;
class BrushTool;
class Button;
class Material;
class MeshRenderer;
class RawImage;
class RectTransform;
class RenderTexture;
class StrokeRecorder;
class Texture;
class Texture2D;
class Toggle;

class CanvasPainter : public Behaviour {
public:
    static constexpr int MinBrushSize = 1;
    static constexpr int MaxBrushSize = 81;
    static constexpr int CursorBufferSize = 81;

    ObservableValue<Color> color{Color::Black()};
    ObservableValue<float> brushSize{static_cast<float>(MinBrushSize)};
    Ref<Animator> brushmongerAnim;
    ObservableValue<std::shared_ptr<RenderTexture>> renderTex;
    std::shared_ptr<RenderTexture> canvasRenderTex;
    std::shared_ptr<Texture2D> canvasCache;
    std::shared_ptr<Texture> targetCanvas;
    Ref<Toggle> paintBrushToggle, sprayBrushToggle, lazyBrushToggle;
    Ref<BrushTool> paintBrushTool, sprayBrushTool, lazyBrushTool;
    Ref<RectTransform> portraitAnchor, landscapeAnchor;
    Ref<Button> portraitCloseButton, landscapeCloseButton;
    bool isPortrait = true;
    std::shared_ptr<Material> clearShader;
    Ref<RectTransform> rectTransform;
    Ref<BrushTool> currentTool;
    Ref<RawImage> rawImage;
    Ref<RawImage> cursorPreview;
    std::array<std::shared_ptr<RenderTexture>, CursorBufferSize> cursorBuffer;
    std::shared_ptr<StrokeRecorder> strokeRecorder;
    bool isWaitingForProperClick = false;

    bool IsSprayBrushEnabled() const;
    bool IsLazyBrushEnabled() const;

    void Initialize();
    // A white canvas on `worldMesh`, with new render targets and a new stroke record.
    void NewPainting(MeshRenderer* worldMesh);
    // A canvas restored from `fromSource` (a saved picture) with its stroke record.
    void NewPainting(MeshRenderer* worldMesh, Texture* fromSource, std::shared_ptr<StrokeRecorder> strokeRecord);
    void Clear();
    void BeginPainting();
    void StopPainting();
    void FlipCanvas();
    void SetTool(BrushTool* tool);
    void EnableSprayTool(bool highlight);
    void EnableLazyBrushTool(bool highlight);
    void DisableExtraBrushes();
    // A new readable texture with the paint layer's pixels (null without a paint layer).
    std::shared_ptr<Texture2D> GetCanvasCopy();
    std::shared_ptr<StrokeRecorder> ReadStrokeRecord() const { return strokeRecorder; }
    std::shared_ptr<StrokeRecorder> TakeStrokeRecord();
    void ResizePreview();
    void UpdateCursorPreview();

    // The buffer entry the preview shows for a brush size (size 1 has none and shows entry 0).
    static int CursorBufferIndex(float size);

    // This frame's pointer: read from the InputService the first time it is asked for in a
    // frame (no press and no position without the service).
    const PointerSample& pointer();

    void OnEnable() override;
    void Update() override;
    void LateUpdate() override;

private:
    // Reads the paint layer back into canvasCache, keeping the active render target.
    void RefreshCache();
    // Draws targetCanvas with the paint layer over it into the world canvas texture.
    void ComposeWorldCanvas();
    void MakePaintLayer(MeshRenderer* worldMesh, bool createWorldCanvas);
    void MoveUnder(RectTransform* anchor);
    glm::ivec2 CanvasPixels() const;

    PointerSample pointer_;
    std::optional<uint64_t> pointerFrame_;
};

} // namespace bm
