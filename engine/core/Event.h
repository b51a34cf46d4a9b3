#pragma once
// Event<Args...>: a list of listeners. A listener may name an owner object; once that
// owner is destroyed the listener is skipped (it stays registered but is never called).
// Invoking iterates over a snapshot, so listeners may add or remove listeners.
//
//   auto id = onMoneyChange.Add([this](int v) { Refresh(v); }, this);
//   onMoneyChange.Invoke(42);
//   onMoneyChange.Remove(id);

#include "engine/core/Object.h"

#include <functional>
#include <memory>
#include <vector>

namespace bm {

using ListenerId = uint64_t;

template <typename... Args>
class Event {
public:
    using Fn = std::function<void(Args...)>;

    ListenerId Add(Fn fn, const Object* owner = nullptr) {
        Listener l;
        l.id = ++nextId_;
        l.fn = std::make_shared<Fn>(std::move(fn));
        l.hasOwner = owner != nullptr;
        if (owner) l.owner = owner->Anchor();
        listeners_.push_back(std::move(l));
        return nextId_;
    }

    void Remove(ListenerId id) {
        for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
            if (it->id == id) {
                listeners_.erase(it);
                return;
            }
    }

    void Clear() { listeners_.clear(); }
    size_t Count() const { return listeners_.size(); }

    void Invoke(Args... args) const {
        std::vector<Listener> snapshot = listeners_;
        for (const auto& l : snapshot) {
            if (l.hasOwner && (!l.owner || !l.owner->object)) continue;
            (*l.fn)(args...);
        }
    }

private:
    struct Listener {
        ListenerId id = 0;
        std::shared_ptr<Fn> fn;
        bool hasOwner = false;
        std::shared_ptr<ObjectAnchor> owner;
    };
    std::vector<Listener> listeners_;
    ListenerId nextId_ = 0;
};

} // namespace bm
