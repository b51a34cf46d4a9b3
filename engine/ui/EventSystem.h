#pragma once
// EventSystem: turns pointer input into UI events. Once per frame, right after input was read
// (before any Update), it lays out every canvas, ray-casts each pointer (the mouse, or every
// touch) against all UI graphics front to back, and sends enter/exit, down/up/click, drag,
// scroll and select/deselect events (EventHandlers.h). The selected object also gets an
// update-selected event every frame.
//
// It also answers, once per frame, whether the UI has the pointer: the UI elements under the
// primary pointer (the mouse, or the first touch while there is one), cached in the input
// phase, so game code that must not act through the UI asks here instead of casting again.
// The answer follows the layout as of the start of the frame.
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
    // Every raycast-target element under the primary pointer this frame, front first.
    const std::vector<RaycastResult>& pointerHits() const { return pointerHits_; }
    // True when the primary pointer is over a UI element this frame.
    bool IsPointerOverUI() const { return !pointerHits_.empty(); }
    // pointerHits() of the current event system; empty without one.
    static const std::vector<RaycastResult>& CurrentPointerHits();
    // State of the mouse pointer (id -1) or a touch.
    const PointerEventData* GetPointer(int pointerId) const;

    // One frame of event processing (run by the frame hook; tests may call it).
    void Process();

    void OnEnable() override;
    void OnDisable() override;

private:
    // RaycastAll into `hits` (cleared first; its storage is reused).
    static void RaycastInto(glm::vec2 screenPosition, std::vector<RaycastResult>& hits);
    // Sends one pointer's events for this frame; `hits` gets what is under it.
    void ProcessPointer(PointerEventData& data, glm::vec2 position, bool pressedThisFrame, bool releasedThisFrame, bool leaving,
                        std::vector<RaycastResult>& hits);
    void HandleEnterExit(PointerEventData& data, GameObject* newEnter);
    void Press(PointerEventData& data, GameObject* hit);
    void Release(PointerEventData& data, GameObject* hit);
    void Drag(PointerEventData& data);

    std::map<int, PointerEventData> pointers_;
    std::vector<RaycastResult> pointerHits_;
    std::vector<RaycastResult> hitsScratch_; // ProcessPointer's hits, swapped with pointerHits_ so both keep their storage
    Ref<GameObject> selected_;
    bool selecting_ = false;
    FrameHooks::HookId hook_ = 0;
};

} // namespace bm
