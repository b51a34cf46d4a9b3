/*
 * Delivers a UI event to the components of one object and finds which object up the hierarchy
 * would take it. CanHandle and Execute apply the same liveness tests, so the object
 * GetEventHandler returns is one Execute can deliver to. WithHandler maps the event type to its
 * interface, and the Call overloads map the interface to its method; a new event type needs both.
 */
#include "engine/ui/ExecuteEvents.h"

#include "engine/core/Component.h"
#include "engine/ui/EventTrigger.h"

namespace bm {

namespace {

// Components that are not Behaviours have no enabled state, so they count as live until they are
// being destroyed.
bool Live(const Component* c) {
    if (c->IsDestroying()) return false;
    if (auto* b = dynamic_cast<const Behaviour*>(c)) return b->isActiveAndEnabled();
    return true;
}

// Calls fn on the component if it implements the interface of `type`; true if it does.
template <typename Fn> bool WithHandler(Component* c, EventTriggerType type, Fn&& fn) {
    // fn receives the cast result, null if the component lacks the interface. Its static type
    // differs per case, so callers pass generic lambdas.
    switch (type) {
    case EventTriggerType::PointerEnter: return fn(dynamic_cast<IPointerEnterHandler*>(c));
    case EventTriggerType::PointerExit: return fn(dynamic_cast<IPointerExitHandler*>(c));
    case EventTriggerType::PointerDown: return fn(dynamic_cast<IPointerDownHandler*>(c));
    case EventTriggerType::PointerUp: return fn(dynamic_cast<IPointerUpHandler*>(c));
    case EventTriggerType::PointerClick: return fn(dynamic_cast<IPointerClickHandler*>(c));
    case EventTriggerType::InitializePotentialDrag: return fn(dynamic_cast<IInitializePotentialDragHandler*>(c));
    case EventTriggerType::BeginDrag: return fn(dynamic_cast<IBeginDragHandler*>(c));
    case EventTriggerType::Drag: return fn(dynamic_cast<IDragHandler*>(c));
    case EventTriggerType::EndDrag: return fn(dynamic_cast<IEndDragHandler*>(c));
    case EventTriggerType::Scroll: return fn(dynamic_cast<IScrollHandler*>(c));
    case EventTriggerType::Select: return fn(dynamic_cast<ISelectHandler*>(c));
    case EventTriggerType::Deselect: return fn(dynamic_cast<IDeselectHandler*>(c));
    case EventTriggerType::UpdateSelected: return fn(dynamic_cast<IUpdateSelectedHandler*>(c));
    }
    return false;
}

// Data that is not pointer data is replaced by one shared default record, so a pointer handler
// always has something to refer to; what it writes there does not reach the caller's data.
PointerEventData& AsPointer(BaseEventData& d) {
    static PointerEventData none;
    auto* p = dynamic_cast<PointerEventData*>(&d);
    return p ? *p : none;
}

void Call(IPointerEnterHandler* h, BaseEventData& d) { h->OnPointerEnter(AsPointer(d)); }
void Call(IPointerExitHandler* h, BaseEventData& d) { h->OnPointerExit(AsPointer(d)); }
void Call(IPointerDownHandler* h, BaseEventData& d) { h->OnPointerDown(AsPointer(d)); }
void Call(IPointerUpHandler* h, BaseEventData& d) { h->OnPointerUp(AsPointer(d)); }
void Call(IPointerClickHandler* h, BaseEventData& d) { h->OnPointerClick(AsPointer(d)); }
void Call(IInitializePotentialDragHandler* h, BaseEventData& d) { h->OnInitializePotentialDrag(AsPointer(d)); }
void Call(IBeginDragHandler* h, BaseEventData& d) { h->OnBeginDrag(AsPointer(d)); }
void Call(IDragHandler* h, BaseEventData& d) { h->OnDrag(AsPointer(d)); }
void Call(IEndDragHandler* h, BaseEventData& d) { h->OnEndDrag(AsPointer(d)); }
void Call(IScrollHandler* h, BaseEventData& d) { h->OnScroll(AsPointer(d)); }
void Call(ISelectHandler* h, BaseEventData& d) { h->OnSelect(d); }
void Call(IDeselectHandler* h, BaseEventData& d) { h->OnDeselect(d); }
void Call(IUpdateSelectedHandler* h, BaseEventData& d) { h->OnUpdateSelected(d); }

} // namespace

bool ExecuteEvents::CanHandle(const GameObject* target, EventTriggerType type) {
    if (!target || target->IsDestroying() || !target->activeInHierarchy()) return false;
    for (const auto& c : target->components()) {
        if (!Live(c.get())) continue;
        if (auto* trigger = dynamic_cast<EventTrigger*>(c.get()); trigger && trigger->Handles(type)) return true;
        if (WithHandler(c.get(), type, [](auto* h) { return h != nullptr; })) return true;
    }
    return false;
}

bool ExecuteEvents::Execute(GameObject* target, EventTriggerType type, BaseEventData& data) {
    if (!target || target->IsDestroying() || !target->activeInHierarchy()) return false;
    // Handlers may add or destroy components, so the loop runs over a copied list of Refs. One
    // destroyed by an earlier handler is skipped below, and one added meanwhile does not get this
    // event.
    std::vector<Ref<Component>> snapshot;
    for (const auto& c : target->components()) snapshot.emplace_back(c.get());
    bool any = false;
    for (const auto& ref : snapshot) {
        Component* c = ref.Get();
        if (!c || !Live(c)) continue;
        if (auto* trigger = dynamic_cast<EventTrigger*>(c)) {
            if (trigger->Handles(type)) {
                trigger->Dispatch(type, data);
                any = true;
            }
            // A trigger is served through Dispatch alone and never reaches the interface lookup.
            continue;
        }
        // The |= does not short-circuit, so every handler on the object is called, not just the
        // first. The type of h selects the Call overload.
        any |= WithHandler(c, type, [&data](auto* h) {
            if (!h) return false;
            Call(h, data);
            return true;
        });
    }
    return any;
}

GameObject* ExecuteEvents::GetEventHandler(GameObject* start, EventTriggerType type) {
    for (GameObject* g = start; g; g = g->ParentObject())
        if (CanHandle(g, type)) return g;
    return nullptr;
}

GameObject* ExecuteEvents::ExecuteHierarchy(GameObject* start, EventTriggerType type, BaseEventData& data) {
    GameObject* handler = GetEventHandler(start, type);
    // Delivery stops at this object; its ancestors do not get the event even if they handle it
    // too.
    if (handler) Execute(handler, type, data);
    return handler;
}

} // namespace bm
