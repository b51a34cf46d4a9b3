/*
 * Moves a trailing point towards the pointer and passes that point on to BasicBrushTool as the
 * drawing position. Each override also runs the base version; OnDrawUpdate runs it last, since the
 * point must have moved by then. Construct leaves the mark's image inactive, and activation and
 * deactivation show and hide it.
 */
#include "game/painting/LazyBrushTool.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"
#include "game/platform/SteamIntegration.h"

namespace bm {

BM_REGISTER_COMPONENT(LazyBrushTool, BasicBrushTool) { t.Field("brushSpeed", &LazyBrushTool::brushSpeed); }

void LazyBrushTool::Construct() {
    BasicBrushTool::Construct();
    // Constructing again replaces the mark, so the earlier image object goes first.
    if (RectTransform* old = lagImageTransform.Get()) Object::Destroy(old->gameObject());

    lagCursor = std::make_shared<RenderTexture>(LagCursorSize, LagCursorSize, 0, RenderTextureFormat::ARGB32);
    if (cursorShader) {
        RenderTexture::ActiveScope keep;
        Graphics::Blit(Texture2D::whiteTexture().get(), lagCursor.get(), cursorShader.get(), 2);
    }

    GameObject* go = CreateUIObject(TypeName() + "_DrawImage", dynamic_cast<RectTransform*>(transform()));
    auto* image = go->AddComponent<RawImage>();
    image->texture = lagCursor;
    // The mark sits at or near the pointer and would otherwise turn up among the UI hits.
    image->raycastTarget = false;
    auto* rt = dynamic_cast<RectTransform*>(go->transform());
    rt->anchorMin = rt->anchorMax = glm::vec2(0.0f);
    rt->anchoredPosition = glm::vec2(0.0f);
    lagImageTransform = rt;
    go->SetActive(false);
}

void LazyBrushTool::OnActivate(Animator* anim) {
    BasicBrushTool::OnActivate(anim);
    if (RectTransform* rt = lagImageTransform.Get()) rt->gameObject()->SetActive(true);
    if (SteamIntegration* steam = SteamIntegration::OfPlayer()) steam->SetUserAchievement(SteamIntegration::Achivement::SteadyPenUsed);
}

void LazyBrushTool::OnDeactivate() {
    BasicBrushTool::OnDeactivate();
    if (RectTransform* rt = lagImageTransform.Get()) rt->gameObject()->SetActive(false);
}

void LazyBrushTool::OnBrushSizeChange(float newSize) {
    BasicBrushTool::OnBrushSizeChange(newSize);
    if (RectTransform* rt = lagImageTransform.Get()) rt->SetSize({newSize, newSize});
}

void LazyBrushTool::OnDrawUpdate(glm::vec2 pos, glm::vec2 rectSize, StrokeRecorder* strokeRecorder, const PointerSample& pointer) {
    const glm::vec2 toPointer = pos - brushPosition;
    const float d = glm::length(toPointer);
    const float step = d * Time::deltaTime * brushSpeed;
    // With brushSpeed 1 and a frame of 1/60 second, a point 120 units away moves 2 units. Once
    // frame time times speed reaches 1, the point lands on the pointer instead of overshooting.
    // The same branch catches d = 0, where the division would be 0 / 0.
    brushPosition = step >= d ? pos : brushPosition + toPointer / d * step;
    if (pointer.down) brushPosition = pos;

    // While the button is up the mark sits on the pointer although brushPosition still lags; a
    // press brings the two together.
    if (RectTransform* rt = lagImageTransform.Get()) rt->anchoredPosition = pointer.held ? brushPosition : pos;

    BasicBrushTool::OnDrawUpdate(brushPosition, rectSize, strokeRecorder, pointer);
}

} // namespace bm
