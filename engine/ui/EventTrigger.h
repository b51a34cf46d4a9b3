#pragma once
// EventTrigger: lets code (and scene data) listen to UI events of one object without writing a
// handler class. It takes an event only when something listens to that event.
//
//   trigger->AddListener(EventTriggerType::PointerEnter, [this](BaseEventData&) { hovering = true; }, this);

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UIEvent.h"

#include <map>
#include <vector>

namespace bm {

// One entry of an EventTrigger in scene data: { "event": "PointerClick", "calls": [ ... ] }.
struct EventTriggerEntry {
    EventTriggerType event = EventTriggerType::PointerClick;
    UIEvent<> calls;
};

class EventTrigger : public Behaviour {
public:
    std::vector<EventTriggerEntry> triggers;

    ListenerId AddListener(EventTriggerType type, std::function<void(BaseEventData&)> fn, const Object* owner = nullptr);
    void RemoveListener(EventTriggerType type, ListenerId id);
    bool Handles(EventTriggerType type) const;
    void Dispatch(EventTriggerType type, BaseEventData& data);

    // The trigger on `go`, added if there is none.
    static EventTrigger* GetOrAdd(GameObject* go);

private:
    std::map<EventTriggerType, Event<BaseEventData&>> listeners_;
};

} // namespace bm
