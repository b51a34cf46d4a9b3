#pragma once
// EventSystem: turns pointer input into UI events. Once per frame, right after input was read
// (before any Update), it lays out every canvas, ray-casts each pointer (the mouse, or every
// touch) against all UI graphics front to back, and sends enter/exit, down/up/click, drag,
// scroll and select/deselect events (EventHandlers.h). The selected object also gets an
// update-selected event every frame.
//
// One EventSystem is current at a time (the most recently enabled one). Raycasts work without
// one.

#include "engine/core/Behaviour.h"
#include "engine/core/FrameHooks.h"
#include "engine/ui/EventData.h"

#include <map>
#include <vector>

namespace bm {

class EventSystem : public Behaviour {
public:
    // Pixels a pressed pointer must move before a drag begins.
    float dragThreshold = 10.0f;
    // Seconds between presses that still count as one multi-click.
    float multiClickTime = 0.3f;

    static EventSystem* current();

    GameObject* currentSelectedGameObject() const { return selected_.Get(); }
    // Deselects the old object and selects the new one (either may be null).
    void SetSelectedGameObject(GameObject* go);

    // Every raycast-target graphic under the screen point, front first.
    static std::vector<RaycastResult> RaycastAll(glm::vec2 screenPosition);
    // True when the pointer (the mouse, or any touch) is over a UI element.
    bool IsPointerOverGameObject() const;
    // State of the mouse pointer (id -1) or a touch.
    const PointerEventData* GetPointer(int pointerId) const;

    // One frame of event processing (run by the frame hook; tests may call it).
    void Process();

    void OnEnable() override;
    void OnDisable() override;

private:
    void ProcessPointer(PointerEventData& data, glm::vec2 position, bool pressedThisFrame, bool releasedThisFrame, bool leaving);
    void HandleEnterExit(PointerEventData& data, GameObject* newEnter);
    void Press(PointerEventData& data, GameObject* hit);
    void Release(PointerEventData& data, GameObject* hit);
    void Drag(PointerEventData& data);

    std::map<int, PointerEventData> pointers_;
    Ref<GameObject> selected_;
    bool selecting_ = false;
    FrameHooks::HookId hook_ = 0;
};

} // namespace bm
