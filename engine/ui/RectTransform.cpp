/*
 * Derives a local position and rectangle from anchors, pivot and offsets, and converts between
 * that rectangle and world or screen space. Sizes are computed on demand by climbing the parent
 * chain, whereas localPosition is stored and goes stale when an anchor or an ancestor's size
 * changes. The conversions therefore call EnsureLayout before they read a matrix.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Reflection.h"

#include <glm/gtc/matrix_transform.hpp>

#include <vector>

namespace bm {

BM_REGISTER_COMPONENT(RectTransform, Transform) {
    t.Field("anchorMin", &RectTransform::anchorMin);
    t.Field("anchorMax", &RectTransform::anchorMax);
    t.Field("pivot", &RectTransform::pivot);
    t.Field("anchoredPosition", &RectTransform::anchoredPosition);
    t.Field("sizeDelta", &RectTransform::sizeDelta);
}

RectTransform* RectTransform::parentRect() const { return dynamic_cast<RectTransform*>(parent()); }

Rect RectTransform::rect() const {
    glm::vec2 size = sizeDelta;
    // The recursion ends at a rect without a rect transform parent, whose size is sizeDelta alone.
    // With anchors 0 and 1, a parent 200 wide and a sizeDelta of -20, the width is 180.
    if (RectTransform* p = parentRect()) size += (anchorMax - anchorMin) * p->rect().size();
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float value) {
    glm::vec2 parentSize = parentRect() ? parentRect()->rect().size() : glm::vec2(0.0f);
    // Solves the size formula of rect() for sizeDelta: to be 150 wide with anchors 0.25 apart in a
    // parent 400 wide, sizeDelta becomes 50.
    sizeDelta[axis] = value - (anchorMax[axis] - anchorMin[axis]) * parentSize[axis];
}

void RectTransform::SetSize(glm::vec2 value) {
    SetSizeWithCurrentAnchors(0, value.x);
    SetSizeWithCurrentAnchors(1, value.y);
}

void RectTransform::MoveTo(RectTransform* newParent) {
    // Must be read before SetParent, while the old parent chain still determines the world matrix.
    auto corners = GetWorldCorners();
    SetParent(newParent, false);
    if (!newParent) return;
    glm::vec2 lo = newParent->WorldToLocal(corners[0]), hi = newParent->WorldToLocal(corners[2]);
    glm::vec2 size = hi - lo;
    anchorMin = anchorMax = glm::vec2(0.5f);
    sizeDelta = size;
    // With both anchors at the centre, the offset is the pivot's position minus the parent's
    // centre: lo 10, size 40, pivot 0.5 and a centre of 50 give -20.
    anchoredPosition = lo + size * pivot - newParent->rect().center();
    localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    ApplyAnchorsInChildren();
}

void RectTransform::ApplyAnchors() {
    RectTransform* p = parentRect();
    if (!p) return;
    Rect pr = p->rect();
    glm::vec2 lo = pr.min() + anchorMin * pr.size();
    glm::vec2 hi = pr.min() + anchorMax * pr.size();
    // A parent spanning -100 to 100 with anchors 0 and 1 and pivot 0.25 puts the anchor point at
    // -50.
    glm::vec2 anchorPoint = lo + (hi - lo) * pivot;
    localPosition.x = anchorPoint.x + anchoredPosition.x;
    localPosition.y = anchorPoint.y + anchoredPosition.y;
}

void RectTransform::EnsureLayout() {
    // The world matrix is built from the ancestors' positions too, so they are refreshed as well,
    // up to the first parent that is not a rect transform.
    if (RectTransform* parent = parentRect()) parent->EnsureLayout();
    ApplyAnchors();
}

void RectTransform::ApplyAnchorsInChildren() {
    ApplyAnchors();
    for (Transform* child : children())
        if (auto* r = dynamic_cast<RectTransform*>(child)) r->ApplyAnchorsInChildren();
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() {
    EnsureLayout();
    Rect r = rect();
    glm::mat4 m = LocalToWorldMatrix();
    auto w = [&](float x, float y) { return glm::vec3(m * glm::vec4(x, y, 0.0f, 1.0f)); };
    return {w(r.x, r.y), w(r.x, r.y + r.height), w(r.x + r.width, r.y + r.height), w(r.x + r.width, r.y)};
}

glm::vec2 RectTransform::WorldToLocal(const glm::vec3& world) {
    EnsureLayout();
    return glm::vec2(InverseTransformPoint(world));
}

std::optional<glm::vec2> RectTransform::ScreenPointToLocal(glm::vec2 screenPoint, const ScreenProjection* projection) {
    EnsureLayout();
    glm::mat4 toLocal = WorldToLocalMatrix();
    if (!projection) {
        glm::vec4 p = toLocal * glm::vec4(screenPoint, 0.0f, 1.0f);
        glm::vec4 q = toLocal * glm::vec4(screenPoint, 1.0f, 1.0f);
        // The screen ray runs along world z; intersect it with the local z = 0 plane.
        glm::vec3 dir = glm::vec3(q - p);
        // A ray parallel to the plane has no single crossing; the overlay case falls back to the
        // point itself, while the projected case below returns empty.
        if (glm::abs(dir.z) < 1e-12f) return glm::vec2(p);
        float t = -p.z / dir.z;
        return glm::vec2(glm::vec3(p) + dir * t);
    }
    glm::vec3 nearW = glm::unProject(glm::vec3(screenPoint, 0.0f), glm::mat4(1.0f), projection->viewProjection, projection->viewport);
    glm::vec3 farW = glm::unProject(glm::vec3(screenPoint, 1.0f), glm::mat4(1.0f), projection->viewProjection, projection->viewport);
    glm::vec3 a = glm::vec3(toLocal * glm::vec4(nearW, 1.0f));
    glm::vec3 b = glm::vec3(toLocal * glm::vec4(farW, 1.0f));
    glm::vec3 dir = b - a;
    if (glm::abs(dir.z) < 1e-12f) return std::nullopt;
    float t = -a.z / dir.z;
    // A negative t means the plane is crossed before the near plane, outside the view.
    if (t < 0.0f) return std::nullopt;
    return glm::vec2(a + dir * t);
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screenPoint, const ScreenProjection* projection) {
    auto local = ScreenPointToLocal(screenPoint, projection);
    return local && rect().Contains(*local);
}

} // namespace bm
