#pragma once
// RectTransform: the transform of a UI element. Its rectangle is placed inside the parent's
// rectangle by two anchors (fractions of the parent rectangle), a pivot (a fraction of its own
// rectangle) and an offset of the pivot from the anchors' reference point.
//
//   size            = (anchorMax - anchorMin) * parent size + sizeDelta
//   anchor point    = lerp(parent min + anchorMin * parent size, parent min + anchorMax * parent size, pivot)
//   localPosition   = anchor point + anchoredPosition (x and y; z is kept)
//   rect (local)    = (-pivot * size, size)
//
// The local position of a rect transform is derived: write anchoredPosition, never
// localPosition.x/y. It is brought up to date by Canvas::UpdateCanvases every frame and, for
// the chain above an element, by every query below that needs world coordinates.
// A rect transform without a rect transform parent (a canvas root) keeps its own localPosition.

#include "engine/core/Transform.h"

#include <glm/glm.hpp>

#include <array>
#include <optional>

namespace bm {

// How a camera maps world space to the screen, for canvases drawn in the world.
struct ScreenProjection {
    glm::mat4 viewProjection{1.0f};
    glm::vec4 viewport{0, 0, 1, 1}; // x, y, width, height in pixels
};

// An axis-aligned rectangle: position of its lower-left corner and its size.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    glm::vec2 min() const { return {x, y}; }
    glm::vec2 max() const { return {x + width, y + height}; }
    glm::vec2 size() const { return {width, height}; }
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Closed on the lower-left edges, open on the upper-right ones.
    bool Contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

class RectTransform : public Transform {
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};

    // The parent rect transform, or null for a canvas root (or a rect under a plain transform).
    RectTransform* parentRect() const;
    // The rectangle in local coordinates (pivot at the origin).
    Rect rect() const;
    // Width and height of rect().
    glm::vec2 size() const { return rect().size(); }
    // Sets sizeDelta so that the rectangle gets this size along one axis (0 = x, 1 = y).
    void SetSizeWithCurrentAnchors(int axis, float size);
    void SetSize(glm::vec2 size);

    // Reparents under `newParent` keeping the rectangle where it is on screen (anchors become
    // the parent's centre). Rotation is not kept.
    void MoveTo(RectTransform* newParent);

    // Recomputes the local position from the anchors (its own only).
    void ApplyAnchors();
    // Brings every rect transform from the root down to this one up to date.
    void EnsureLayout();
    // ApplyAnchors for this rect and everything below it.
    void ApplyAnchorsInChildren();

    // Corners in world space: lower-left, upper-left, upper-right, lower-right.
    std::array<glm::vec3, 4> GetWorldCorners();
    // Converts a world point into the local plane (z dropped).
    glm::vec2 WorldToLocal(const glm::vec3& world);

    // Screen point (pixels, bottom-left origin) into this rect's local coordinates.
    // Without a projection the canvas is an overlay whose world space is screen pixels; with one
    // the screen ray is intersected with the rect's plane. Empty if the ray misses the plane.
    std::optional<glm::vec2> ScreenPointToLocal(glm::vec2 screenPoint, const ScreenProjection* projection = nullptr);
    bool ContainsScreenPoint(glm::vec2 screenPoint, const ScreenProjection* projection = nullptr);
};

} // namespace bm
