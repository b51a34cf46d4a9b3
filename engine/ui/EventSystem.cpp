/*
 * Turns the frame's mouse or touch state into UI events. A hook in the input phase calls Process
 * on the current system; it updates the canvases, then passes each pointer to ProcessPointer,
 * which ray-casts and runs hover, press, drag and release in that order. What must outlast a frame
 * (hovered objects, press and drag targets, click count) lives in one PointerEventData per pointer
 * id in pointers_. Handlers are found and called through ExecuteEvents. Objects are remembered as
 * Ref and tested again before use, because they may be gone by the next event.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Reflection.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"

#include <algorithm>
#include <set>

namespace bm {

BM_REGISTER_COMPONENT(EventSystem, Behaviour) {
    t.Field("dragThreshold", &EventSystem::dragThreshold);
    t.Field("multiClickTime", &EventSystem::multiClickTime);
}

namespace {
std::vector<Ref<EventSystem>>& Enabled() {
    static std::vector<Ref<EventSystem>> list;
    return list;
}

// RaycastAll's lists, kept for their storage.
struct RaycastLists {
    std::vector<Canvas*> canvases;
    std::vector<Graphic*> graphics;
};
RaycastLists& SpareRaycastLists() {
    static RaycastLists lists;
    return lists;
}
} // namespace

// Drops references whose object is gone before taking the last one, so the result is the most
// recently enabled system that still exists, or null.
EventSystem* EventSystem::current() {
    auto& list = Enabled();
    std::erase_if(list, [](const Ref<EventSystem>& r) { return !r; });
    return list.empty() ? nullptr : list.back().Get();
}

void EventSystem::OnEnable() {
    Enabled().emplace_back(this);
    // Each enabled system has its own hook, but the comparison with current() lets one of them
    // process the frame; with two enabled, the earlier one's hook does nothing. The captured Ref
    // makes the hook harmless once the system is gone.
    hook_ = FrameHooks::AddHook(FramePhase::Input, [anchor = Ref<EventSystem>(this)] {
        if (EventSystem* es = anchor.Get(); es && es == current()) es->Process();
    });
}

void EventSystem::OnDisable() {
    FrameHooks::RemoveHook(hook_);
    hook_ = 0;
    std::erase_if(Enabled(), [this](const Ref<EventSystem>& r) { return !r || r.Get() == this; });
    // Objects under a pointer get their PointerExit while its record still exists; a null target
    // makes HandleEnterExit leave everything in hovered.
    for (auto& [id, data] : pointers_) HandleEnterExit(data, nullptr);
    pointers_.clear();
    pointerHits_.clear();
}

// selecting_ blocks re-entry: a Select or Deselect handler that calls back here is refused with a
// warning, so selection events never nest.
void EventSystem::SetSelectedGameObject(GameObject* go) {
    if (selecting_) {
        Log::Warning("EventSystem: selection changed while a selection was being sent");
        return;
    }
    if (selected_.Get() == go) return;
    selecting_ = true;
    BaseEventData data;
    data.eventSystem = this;
    // Deselect goes out while selected_ still holds the old object and Select after it holds the
    // new one, so a handler that reads the selection finds its own object in both cases.
    if (GameObject* old = selected_.Get()) ExecuteEvents::Execute(old, EventTriggerType::Deselect, data);
    selected_.Reset(go);
    if (go) ExecuteEvents::Execute(go, EventTriggerType::Select, data);
    selecting_ = false;
}

std::vector<RaycastResult> EventSystem::RaycastAll(glm::vec2 screen) {
    std::vector<RaycastResult> hits;
    RaycastInto(screen, hits);
    return hits;
}

void EventSystem::RaycastInto(glm::vec2 screen, std::vector<RaycastResult>& hits) {
    hits.clear();
    // Taken while in use, so a nested call gets its own lists.
    std::vector<Canvas*> canvases = std::move(SpareRaycastLists().canvases);
    std::vector<Graphic*> graphics = std::move(SpareRaycastLists().graphics);
    Canvas::RootCanvasesInDrawOrder(canvases);
    for (size_t ci = 0; ci < canvases.size(); ++ci) {
        Canvas* canvas = canvases[ci];
        const ScreenProjection* projection = canvas->hitProjection();
        // A world-space canvas needs a projection to map the screen point into it; the other modes
        // may be cast with a null one.
        if (canvas->renderMode == RenderMode::WorldSpace && !projection) continue;
        canvas->GraphicsInDrawOrder(graphics);
        for (size_t gi = 0; gi < graphics.size(); ++gi) {
            Graphic* g = graphics[gi];
            if (!g->raycastTarget || !CanvasGroup::BlocksRaycastsAt(g->gameObject())) continue;
            RectTransform* rt = g->rectTransform();
            if (!rt) continue;
            // A hit needs all three: the point converts to local space, lies in the rect and
            // passes the graphic's own test. The masks are then asked with the original screen
            // point.
            auto local = rt->ScreenPointToLocal(screen, projection);
            if (!local || !rt->rect().Contains(*local) || !g->IsRaycastLocationValid(*local)) continue;
            if (RectMask::IsClippedAt(g->gameObject(), screen, projection)) continue;
            RaycastResult r;
            r.gameObject.Reset(g->gameObject());
            r.graphic.Reset(g);
            r.screenPosition = screen;
            r.sortingOrder = canvas->sortingOrder;
            // Both indexes rise in draw order, so after the reversal below a hit at canvas 1,
            // depth 0 comes before one at canvas 0, depth 7.
            r.canvasIndex = static_cast<int>(ci);
            r.depth = static_cast<int>(gi);
            hits.push_back(r);
        }
    }
    // Handing the vectors back keeps their storage for the next cast.
    SpareRaycastLists().canvases = std::move(canvases);
    SpareRaycastLists().graphics = std::move(graphics);
    // Found back to front (canvas, then depth, both rising): the front one first is the reverse.
    std::reverse(hits.begin(), hits.end());
}

bool EventSystem::IsPointerOverGameObject() const {
    for (const auto& [id, data] : pointers_)
        if (data.pointerEnter) return true;
    return false;
}

// The static empty list gives the reference something to point at when no system is current.
// Otherwise it points at the system's own vector, which the next Process refills; copy it to keep
// it longer.
const std::vector<RaycastResult>& EventSystem::CurrentPointerHits() {
    static const std::vector<RaycastResult> none;
    EventSystem* es = current();
    return es ? es->pointerHits_ : none;
}

const PointerEventData* EventSystem::GetPointer(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second;
}

void EventSystem::Process() {
    // Must come before any cast, since hits are tested against the rects that the layout produces.
    Canvas::UpdateCanvases();
    pointerHits_.clear();
    int touches = Input::touchCount();
    if (touches > 0) {
        std::set<int> seen;
        for (int i = 0; i < touches; ++i) {
            Touch t = Input::GetTouch(i);
            seen.insert(t.fingerId);
            auto [it, fresh] = pointers_.try_emplace(t.fingerId);
            PointerEventData& data = it->second;
            data.pointerId = t.fingerId;
            // Without this, a touch landing at (300, 200) would report a first delta of that size
            // to the enter handlers, which run before Press zeroes delta.
            if (fresh) data.position = t.position;
            bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
            // A touch that began and ended within this frame is pressed and released now.
            ProcessPointer(data, t.position, t.beganThisFrame || (fresh && !ended), ended, ended, hitsScratch_);
            // Swapped out at once, because the next touch overwrites hitsScratch_.
            if (i == 0) pointerHits_.swap(hitsScratch_);
            if (ended) pointers_.erase(t.fingerId);
        }
        // Touches that vanished without an end phase.
        for (auto it = pointers_.begin(); it != pointers_.end();) {
            if (it->first != -1 && !seen.count(it->first)) {
                // Released at its last known position, and only if it was still down; leaving then
                // sends the exits before the record is erased. The mouse record (-1) is skipped.
                ProcessPointer(it->second, it->second.position, false, it->second.pressed, true, hitsScratch_);
                it = pointers_.erase(it);
            } else {
                ++it;
            }
        }
    } else {
        for (auto it = pointers_.begin(); it != pointers_.end();) {
            if (it->first != -1) {
                ProcessPointer(it->second, it->second.position, false, it->second.pressed, true, hitsScratch_);
                it = pointers_.erase(it);
            } else {
                ++it;
            }
        }
        auto [it, fresh] = pointers_.try_emplace(-1);
        PointerEventData& mouse = it->second;
        glm::vec2 pos = glm::vec2(Input::mousePosition());
        if (fresh) mouse.position = pos;
        // The mouse never leaves: its record stays in pointers_ from frame to frame, which is what
        // lets hover and multi-clicks carry over.
        ProcessPointer(mouse, pos, Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0), false, hitsScratch_);
        pointerHits_.swap(hitsScratch_);
        glm::vec2 scroll = Input::mouseScrollDelta();
        if (scroll != glm::vec2(0.0f) && mouse.pointerEnter) {
            mouse.scrollDelta = scroll;
            ExecuteEvents::ExecuteHierarchy(mouse.pointerEnter.Get(), EventTriggerType::Scroll, mouse);
        }
    }
    // Runs last, so a selection changed by this frame's press already gets its update event now.
    if (GameObject* sel = selected_.Get()) {
        BaseEventData data;
        data.eventSystem = this;
        ExecuteEvents::Execute(sel, EventTriggerType::UpdateSelected, data);
    }
}

// The order matters: Press sets the drag target that Drag reads, and Release comes after both, so
// a press and release within one frame still make a click. Exits for a leaving pointer follow its
// PointerUp and click.
void EventSystem::ProcessPointer(PointerEventData& data, glm::vec2 position, bool pressedThisFrame, bool releasedThisFrame, bool leaving,
                                 std::vector<RaycastResult>& hits) {
    data.eventSystem = this;
    data.used = false;
    data.delta = position - data.position;
    data.position = position;
    RaycastInto(position, hits);
    data.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    GameObject* hit = data.pointerCurrentRaycast.gameObject.Get();

    HandleEnterExit(data, hit);
    if (pressedThisFrame) Press(data, hit);
    Drag(data);
    if (releasedThisFrame) Release(data, hit);
    if (leaving) HandleEnterExit(data, nullptr);
}

namespace {
bool IsAncestorOrSelf(GameObject* ancestor, GameObject* go) {
    for (GameObject* g = go; g; g = g->ParentObject())
        if (g == ancestor) return true;
    return false;
}
} // namespace

// Moves the hover from pointerEnter to newEnter. With a panel holding two buttons, going from one
// button to the other sends an exit to the first and an enter to the second; the panel stays
// hovered and hears nothing. Null leaves everything.
void EventSystem::HandleEnterExit(PointerEventData& data, GameObject* newEnter) {
    std::erase_if(data.hovered, [](const Ref<GameObject>& r) { return !r; });
    if (!newEnter || !data.pointerEnter) {
        // hovered lists parents before children, so walking a copy backwards exits the deepest
        // first, and handlers cannot disturb the loop. This also runs when the old pointerEnter is
        // gone: the survivors are exited and the new chain is entered from scratch.
        auto hovered = data.hovered;
        for (auto it = hovered.rbegin(); it != hovered.rend(); ++it)
            if (GameObject* g = it->Get()) ExecuteEvents::Execute(g, EventTriggerType::PointerExit, data);
        data.hovered.clear();
        if (!newEnter) {
            data.pointerEnter.Reset();
            return;
        }
    }
    if (data.pointerEnter.Get() == newEnter) return;
    // Leave what is not above the new object, deepest first; enter what is new, top first.
    GameObject* old = data.pointerEnter.Get();
    for (GameObject* g = old; g; g = g->ParentObject()) {
        // The first object that also contains newEnter ends the walk, as everything above it is
        // shared too.
        if (IsAncestorOrSelf(g, newEnter)) break;
        ExecuteEvents::Execute(g, EventTriggerType::PointerExit, data);
        std::erase_if(data.hovered, [g](const Ref<GameObject>& r) { return r.Get() == g; });
    }
    data.pointerEnter.Reset(newEnter);
    std::vector<GameObject*> entering;
    for (GameObject* g = newEnter; g; g = g->ParentObject()) {
        bool already = std::any_of(data.hovered.begin(), data.hovered.end(), [g](const Ref<GameObject>& r) { return r.Get() == g; });
        if (already) break;
        entering.push_back(g);
    }
    for (auto it = entering.rbegin(); it != entering.rend(); ++it) {
        data.hovered.emplace_back(*it);
        ExecuteEvents::Execute(*it, EventTriggerType::PointerEnter, data);
    }
}

void EventSystem::Press(PointerEventData& data, GameObject* hit) {
    data.pressed = true;
    data.eligibleForClick = true;
    // The press frame counts as no movement. If a handler turns the threshold off, Drag sends
    // BeginDrag in this same frame but no Drag event.
    data.delta = glm::vec2(0.0f);
    data.dragging = false;
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;

    // Pressing anything that cannot be selected clears the selection.
    GameObject* selectable = ExecuteEvents::GetEventHandler(hit, EventTriggerType::Select);
    // A press on empty space has a null hit, so selectable is null and the selection is cleared.
    // Nothing new is selected here.
    if (selectable != selected_.Get()) SetSelectedGameObject(nullptr);

    GameObject* pressed = ExecuteEvents::ExecuteHierarchy(hit, EventTriggerType::PointerDown, data);
    // An object that handles only clicks still becomes the press target, which Release needs to
    // send it the click.
    if (!pressed) pressed = ExecuteEvents::GetEventHandler(hit, EventTriggerType::PointerClick);
    double now = Time::unscaledTime;
    // Each press is compared with the one before it. With a multiClickTime of 0.3, presses on one
    // object at 1.00, 1.20 and 1.45 seconds count 1, 2, 3; one at 1.80 starts again at 1.
    if (pressed && pressed == data.lastPress.Get() && now - data.clickTime < multiClickTime) ++data.clickCount;
    else data.clickCount = 1;
    data.clickTime = now;
    data.pointerPress.Reset(pressed);
    data.rawPointerPress.Reset(hit);
    data.lastPress.Reset(pressed);

    GameObject* drag = ExecuteEvents::GetEventHandler(hit, EventTriggerType::Drag);
    data.pointerDrag.Reset(drag);
    if (drag) ExecuteEvents::Execute(drag, EventTriggerType::InitializePotentialDrag, data);
}

void EventSystem::Drag(PointerEventData& data) {
    GameObject* drag = data.pointerDrag.Get();
    if (!data.pressed || !drag) return;
    if (!data.dragging) {
        // Measured from the press position, so slow movement adds up: with a threshold of 10,
        // straight steps of 4 pixels begin the drag on the third (12).
        float moved = glm::length(data.position - data.pressPosition);
        if (data.useDragThreshold && moved < dragThreshold) return;
        ExecuteEvents::Execute(drag, EventTriggerType::BeginDrag, data);
        data.dragging = true;
    }
    if (data.delta == glm::vec2(0.0f)) return;
    // When one object takes both press and drag, the press stays alive and a click can still
    // follow the drag.
    if (GameObject* press = data.pointerPress.Get(); press && press != drag) {
        // A drag taken by another object cancels the press.
        ExecuteEvents::Execute(press, EventTriggerType::PointerUp, data);
        data.eligibleForClick = false;
        data.pointerPress.Reset();
        data.rawPointerPress.Reset();
    }
    ExecuteEvents::Execute(drag, EventTriggerType::Drag, data);
}

void EventSystem::Release(PointerEventData& data, GameObject* hit) {
    data.pressed = false;
    if (GameObject* press = data.pointerPress.Get()) {
        ExecuteEvents::Execute(press, EventTriggerType::PointerUp, data);
        // A click needs the release to lead to the same object as the press; released elsewhere,
        // the pressed object gets PointerUp alone.
        GameObject* clickHandler = ExecuteEvents::GetEventHandler(hit, EventTriggerType::PointerClick);
        if (data.eligibleForClick && clickHandler == press) ExecuteEvents::Execute(press, EventTriggerType::PointerClick, data);
    }
    if (GameObject* drag = data.pointerDrag.Get(); drag && data.dragging) ExecuteEvents::Execute(drag, EventTriggerType::EndDrag, data);
    data.eligibleForClick = false;
    data.dragging = false;
    // lastPress and clickTime are kept, since the next Press needs them to count multi-clicks.
    data.pointerPress.Reset();
    data.rawPointerPress.Reset();
    data.pointerDrag.Reset();
}

} // namespace bm
