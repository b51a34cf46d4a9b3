/*
 * Routes UI events of one object to two kinds of listeners: the triggers entries that come from
 * data, and functions added in code, kept per event type in listeners_. ExecuteEvents asks Handles
 * first and calls Dispatch only if something listens.
 */
#include "engine/ui/EventTrigger.h"

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace bm {

// These strings are how data names an event, so a new enum value needs its entry here too.
BM_REGISTER_ENUM(EventTriggerType, {{"PointerEnter", EventTriggerType::PointerEnter},
                                    {"PointerExit", EventTriggerType::PointerExit},
                                    {"PointerDown", EventTriggerType::PointerDown},
                                    {"PointerUp", EventTriggerType::PointerUp},
                                    {"PointerClick", EventTriggerType::PointerClick},
                                    {"InitializePotentialDrag", EventTriggerType::InitializePotentialDrag},
                                    {"BeginDrag", EventTriggerType::BeginDrag},
                                    {"Drag", EventTriggerType::Drag},
                                    {"EndDrag", EventTriggerType::EndDrag},
                                    {"Scroll", EventTriggerType::Scroll},
                                    {"Select", EventTriggerType::Select},
                                    {"Deselect", EventTriggerType::Deselect},
                                    {"UpdateSelected", EventTriggerType::UpdateSelected}});

BM_REGISTER_RECORD(EventTriggerEntry) {
    t.Field("event", &EventTriggerEntry::event);
    t.Field("calls", &EventTriggerEntry::calls);
}

BM_REGISTER_COMPONENT(EventTrigger, Behaviour) { t.Field("triggers", &EventTrigger::triggers); }

ListenerId EventTrigger::AddListener(EventTriggerType type, std::function<void(BaseEventData&)> fn, const Object* owner) {
    // The first listener for a type creates its Event in the map; RemoveListener never erases it,
    // which is why Handles checks the count as well.
    return listeners_[type].Add(std::move(fn), owner);
}

void EventTrigger::RemoveListener(EventTriggerType type, ListenerId id) {
    if (auto it = listeners_.find(type); it != listeners_.end()) it->second.Remove(id);
}

bool EventTrigger::Handles(EventTriggerType type) const {
    // A matching entry counts even when its call list is empty.
    for (const auto& e : triggers)
        if (e.event == type) return true;
    auto it = listeners_.find(type);
    return it != listeners_.end() && it->second.Count() > 0;
}

// Entries from data run first, in list order and without the event data; listeners added in code
// follow and receive it.
void EventTrigger::Dispatch(EventTriggerType type, BaseEventData& data) {
    for (const auto& e : triggers)
        if (e.event == type) e.calls.Invoke();
    if (auto it = listeners_.find(type); it != listeners_.end()) it->second.Invoke(data);
}

EventTrigger* EventTrigger::GetOrAdd(GameObject* go) {
    if (auto* t = go->GetComponent<EventTrigger>()) return t;
    return go->AddComponent<EventTrigger>();
}

} // namespace bm
