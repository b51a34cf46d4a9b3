#pragma once
// Event data handed to UI event handlers (see EventHandlers.h).

#include "engine/core/Component.h"

#include <glm/glm.hpp>

#include <vector>

namespace bm {

class Graphic;
class EventSystem;

struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Graphic> graphic;
    glm::vec2 screenPosition{0};
    int sortingOrder = 0;
    int canvasIndex = 0; // position of the root canvas in draw order
    int depth = 0;       // position of the graphic in its canvas's draw order
    bool isValid() const { return static_cast<bool>(gameObject); }
};

struct BaseEventData {
    EventSystem* eventSystem = nullptr;
    // A handler may mark the event used; the event system does not look at it further.
    bool used = false;
    virtual ~BaseEventData() = default;
};

// One pointer: the mouse (pointerId -1) or a touch (its finger id).
struct PointerEventData : BaseEventData {
    int pointerId = -1;
    int button = 0; // 0 left, 1 right, 2 middle
    glm::vec2 position{0};
    glm::vec2 delta{0};
    glm::vec2 pressPosition{0};
    glm::vec2 scrollDelta{0};
    Ref<GameObject> pointerEnter;    // the object the pointer is over (the hit, not the handler)
    Ref<GameObject> pointerPress;    // the object that took the press
    Ref<GameObject> rawPointerPress; // the object hit when pressed
    Ref<GameObject> lastPress;
    Ref<GameObject> pointerDrag;     // the object that takes drags
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    std::vector<Ref<GameObject>> hovered; // every object that was sent an enter and no exit yet
    bool eligibleForClick = false;
    bool dragging = false;
    // Drag starts only once the pointer moved dragThreshold pixels; a potential-drag handler may clear it.
    bool useDragThreshold = true;
    int clickCount = 0;
    double clickTime = 0.0;
    bool pressed = false; // the button (or touch) is down
};

} // namespace bm
