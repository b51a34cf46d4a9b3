#pragma once
// ExecuteEvents: delivers one UI event to the handlers of one object, or finds the object that
// handles an event from a start object upwards. Handlers are components implementing the
// event's interface (EventHandlers.h) and EventTrigger entries for it; only active and enabled
// behaviours count.

#include "engine/ui/EventHandlers.h"

namespace bm {

class GameObject;

class ExecuteEvents {
public:
    // Calls every handler of `type` on `target`; true if there was one.
    static bool Execute(GameObject* target, EventTriggerType type, BaseEventData& data);
    static bool CanHandle(const GameObject* target, EventTriggerType type);
    // The first object from `start` upwards that handles `type`, or null.
    static GameObject* GetEventHandler(GameObject* start, EventTriggerType type);
    // Execute on GetEventHandler(start); returns the object that handled it, or null.
    static GameObject* ExecuteHierarchy(GameObject* start, EventTriggerType type, BaseEventData& data);
};

} // namespace bm
