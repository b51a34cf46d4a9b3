/*
 * Fits canvases to the screen or to a camera and lists what they draw, back to front.
 * UpdateCanvases collects the root canvases and runs UpdateLayout on each: an overlay gets its
 * rect rewritten from the screen size, a world-space canvas gets a fresh projection from its
 * camera, and then the layout is rebuilt. Hit tests read that stored projection through
 * hitProjection, so it is as recent as the last layout pass.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/UIRenderer.h"

#include <algorithm>
#include <cmath>

namespace bm {

BM_REGISTER_ENUM(RenderMode, {{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay}, {"WorldSpace", RenderMode::WorldSpace}});

BM_REGISTER_COMPONENT(Canvas, Behaviour) {
    t.Field("renderMode", &Canvas::renderMode);
    t.Field("sortingOrder", &Canvas::sortingOrder);
    t.Field("referenceResolution", &Canvas::referenceResolution);
    t.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    t.Field("scaleFactor", &Canvas::scaleFactor);
    t.Field("worldCamera", &Canvas::worldCamera);
}

namespace {
std::optional<glm::vec2> screenOverride;
}

void Canvas::SetScreenSize(std::optional<glm::vec2> size) { screenOverride = size; }

glm::vec2 Canvas::ScreenSize() {
    if (screenOverride) return *screenOverride;
    if (Renderer::IsInitialized()) return {static_cast<float>(Renderer::ScreenWidth()), static_cast<float>(Renderer::ScreenHeight())};
    return {1280.0f, 720.0f};
}

bool Canvas::isRootCanvas() const {
    Transform* p = transform()->parent();
    return !p || !p->gameObject()->GetComponentInParent<Canvas>();
}

// Walks all the way up and keeps overwriting the result, so the outermost active and enabled
// canvas wins; with none above, the canvas is its own root.
Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) root = c;
    return root;
}

const ScreenProjection* Canvas::hitProjection() const {
    if (renderMode == RenderMode::ScreenSpaceOverlay || !projection) return nullptr;
    return &*projection;
}

float Canvas::ComputeScaleFactor(glm::vec2 screen, glm::vec2 reference, float match) {
    // A zero or negative size has no usable logarithm, so the scale falls back to 1.
    if (reference.x <= 0.0f || reference.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f) return 1.0f;
    float logWidth = std::log2(screen.x / reference.x);
    float logHeight = std::log2(screen.y / reference.y);
    float m = std::clamp(match, 0.0f, 1.0f);
    // Blending logs makes opposite ratios cancel: 2560 x 360 against 1280 x 720 gives logs 1 and
    // -1, so a match of 0.5 yields 2^0 = 1, where averaging the ratios 2 and 0.5 would give 1.25.
    return std::exp2(logWidth + (logHeight - logWidth) * m);
}

void Canvas::UpdateLayout() {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    if (renderMode == RenderMode::ScreenSpaceOverlay && isRootCanvas()) {
        glm::vec2 screen = ScreenSize();
        if (referenceResolution.x > 0.0f && referenceResolution.y > 0.0f)
            scaleFactor = ComputeScaleFactor(screen, referenceResolution, matchWidthOrHeight);
        float s = scaleFactor > 0.0f ? scaleFactor : 1.0f;
        // These fields are overwritten on each pass, so values set by hand on a root overlay's
        // rect do not last.
        rt->anchorMin = rt->anchorMax = glm::vec2(0.0f);
        rt->pivot = glm::vec2(0.5f);
        rt->anchoredPosition = glm::vec2(0.0f);
        // In canvas units: a 1920 x 1080 screen at s = 1.5 gives 1280 x 720, which localScale
        // turns back into pixels. With the pivot in the middle and the position at half the
        // screen, the rect starts at pixel (0, 0).
        rt->sizeDelta = screen / s;
        rt->localPosition = glm::vec3(screen * 0.5f, 0.0f);
        rt->localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
        rt->localScale = glm::vec3(s, s, 1.0f);
    }
    // Without a camera `projection` keeps its value, so one that was set directly survives.
    if (renderMode == RenderMode::WorldSpace)
        if (Camera* cam = worldCamera.Get()) {
            ScreenProjection p;
            p.viewProjection = cam->projectionMatrix() * cam->worldToCameraMatrix();
            float w = static_cast<float>(cam->targetWidth()), h = static_cast<float>(cam->targetHeight());
            // The camera's rect is in fractions of its target: (0.5, 0, 0.5, 1) on 1280 x 720
            // becomes x 640, y 0, width 640, height 720.
            p.viewport = {cam->rect.x * w, cam->rect.y * h, cam->rect.z * w, cam->rect.w * h};
            projection = p;
        }
    LayoutUtility::Rebuild(rt);
}

void Canvas::OnEnable() {
    UIRenderer::EnsureInstalled();
    // Laid out at once, so the rects are usable before the next UpdateCanvases.
    UpdateLayout();
}

void Canvas::RootCanvasesInDrawOrder(std::vector<Canvas*>& out) {
    out.clear();
    World::VisitAll(false, [&out](GameObject* go) {
        go->ForEachComponent<Canvas>([&out](Canvas* c) {
            if (c->enabled() && c->isRootCanvas()) out.push_back(c);
        });
    });
    // Insertion sort: stable, and without the buffer std::stable_sort takes.
    for (auto it = out.begin(); it != out.end(); ++it) {
        // Everything before `it` is already sorted. upper_bound lands after equal orders, so
        // canvases with the same sortingOrder keep the order they were visited in.
        auto at = std::upper_bound(out.begin(), it, *it, [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
        std::rotate(at, it, it + 1);
    }
}

void Canvas::GraphicsInDrawOrder(std::vector<Graphic*>& out) const {
    out.clear();
    World::VisitSubtree(gameObject(), false, [&out](GameObject* go) {
        go->ForEachComponent<Graphic>([&out](Graphic* g) {
            if (g->enabled()) out.push_back(g);
        });
    });
}

void Canvas::UpdateCanvases() {
    // Taken while in use, so a nested call gets its own list.
    static std::vector<Canvas*> spare;
    std::vector<Canvas*> roots = std::move(spare);
    RootCanvasesInDrawOrder(roots);
    for (Canvas* c : roots) c->UpdateLayout();
    // Hands the storage back, so the next call can reuse it.
    spare = std::move(roots);
}

} // namespace bm
