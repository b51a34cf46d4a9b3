#pragma once
// UIEvent<Args...>: a widget event (a click, a value change) with two kinds of listeners:
//   persistent calls from scene data, each naming a target object, optionally a component type,
//   a message handler and its argument, and
//   runtime listeners added by code (AddListener), called after the persistent ones.
//
// Scene data: "onClick": [ { "target": {"ref": "UI/Easel"}, "component": "CanvasPainterUI",
//                            "method": "AlterBrushSize", "argument": -2 } ]
// With "dynamic": true the call gets the event's own value (the slider's value, the toggle's
// state, the field's text) instead of "argument". Without "component" the call goes to every
// component of the target that has the handler. A call whose target is gone, or whose handler
// is missing, is logged as a warning and skipped.

#include "engine/core/Event.h"
#include "engine/core/FieldCodec.h"

#include <nlohmann/json.hpp>

#include <any>
#include <string>
#include <tuple>
#include <vector>

namespace bm {

struct PersistentCall {
    Ref<GameObject> target;
    std::string component;
    std::string method;
    nlohmann::json argument;
    bool dynamic = false;

    // Runs the call; `value` is the event's own value (empty for events without one).
    void Invoke(const std::any& value) const;
};

template <typename... Args>
class UIEvent {
public:
    std::vector<PersistentCall> calls;

    ListenerId AddListener(std::function<void(Args...)> fn, const Object* owner = nullptr) { return listeners_.Add(std::move(fn), owner); }
    void RemoveListener(ListenerId id) { listeners_.Remove(id); }
    // Removes the runtime listeners (persistent calls stay).
    void RemoveAllListeners() { listeners_.Clear(); }
    size_t listenerCount() const { return listeners_.Count(); }

    void Invoke(Args... args) const {
        std::any value;
        if constexpr (sizeof...(Args) == 1) value = std::get<0>(std::forward_as_tuple(args...));
        for (const PersistentCall& c : calls) c.Invoke(value);
        listeners_.Invoke(args...);
    }

private:
    Event<Args...> listeners_;
};

namespace detail {
template <> struct HasOwnCodec<nlohmann::json> : std::true_type {};
template <typename... Args> struct HasOwnCodec<UIEvent<Args...>> : std::true_type {};
} // namespace detail

template <> struct FieldCodec<nlohmann::json> {
    static void Read(const nlohmann::json& j, nlohmann::json& v, ReadContext&) { v = j; }
    static nlohmann::json Write(const nlohmann::json& v, WriteContext&) { return v; }
};

template <typename... Args> struct FieldCodec<UIEvent<Args...>> {
    static void Read(const nlohmann::json& j, UIEvent<Args...>& v, ReadContext& ctx) { FieldCodec<std::vector<PersistentCall>>::Read(j, v.calls, ctx); }
    static nlohmann::json Write(const UIEvent<Args...>& v, WriteContext& ctx) { return FieldCodec<std::vector<PersistentCall>>::Write(v.calls, ctx); }
};

} // namespace bm
