/*
 * Resolves a persistent call to its target object and, if one is named, a component type, then
 * runs the matching handlers and counts them. A gone target, an unknown type or a count of zero
 * ends in a warning, so bad scene data does not stop the event's other calls.
 */
#include "engine/ui/UIEvent.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"

namespace bm {

BM_REGISTER_RECORD(PersistentCall) {
    t.Field("target", &PersistentCall::target);
    t.Field("component", &PersistentCall::component);
    t.Field("method", &PersistentCall::method);
    t.Field("argument", &PersistentCall::argument);
    t.Field("dynamic", &PersistentCall::dynamic);
}

void PersistentCall::Invoke(const std::any& value) const {
    GameObject* go = target.Get();
    if (!go) {
        Log::Warning("UI event: the target of \"{}\" is gone", method);
        return;
    }
    const TypeInfo* wanted = component.empty() ? nullptr : TypeRegistry::Find(component);
    if (!component.empty() && !wanted) {
        Log::Warning("UI event: unknown component type \"{}\" for \"{}\"", component, method);
        return;
    }
    int handled = 0;
    TypeRegistry::ForEachHandler(go, method, wanted, [&](const BoundMessage& m) {
        try {
            // A dynamic call to a handler without a parameter takes the other branch: it runs with
            // null JSON and the event's value is dropped.
            if (dynamic && m.takesArgument()) {
                if (m.Invoke(value)) ++handled;
            } else {
                ReadContext ctx;
                if (m.InvokeJson(m.takesArgument() ? argument : nlohmann::json(), ctx)) ++handled;
            }
        } catch (const std::exception& e) {
            Log::Error("UI event \"{}\" on \"{}\" failed: {}", method, go->GetPath(), e.what());
            // The handler was found even though it threw; without this count the "no handler"
            // warning would follow the error.
            ++handled;
        }
    });
    if (handled == 0) Log::Warning("UI event: \"{}\" has no handler \"{}\"", go->GetPath(), method);
}

} // namespace bm
