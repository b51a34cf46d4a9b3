#pragma once
// ObservableValue<T>: a value that is itself an event. Every write stores the value and
// raises the event with it, also when the value did not change. ToString gives the text of
// the value: "null" for an empty pointer (raw or smart), else the object's ToString(), its
// name, or its address.
//
//   ObservableValue<int> money;
//   money.Add([](int v) { ... }, owner);
//   money.SetValue(10);

#include "engine/core/Color.h"
#include "engine/core/Event.h"

#include <fmt/format.h>

#include <string>
#include <type_traits>

namespace bm {

// Raw and smart pointers: empty or pointing at an object.
template <typename T>
concept PointerLike = std::is_pointer_v<T> || requires(const T& p) {
    p.get();
    *p;
    static_cast<bool>(p);
};

template <typename T>
class ObservableValue : public Event<T> {
public:
    ObservableValue() = default;
    explicit ObservableValue(T initial) : _value(std::move(initial)) {}

    const T& Value() const { return _value; }
    void SetValue(T value) {
        _value = std::move(value);
        this->Invoke(_value);
    }

    std::string ToString() const {
        if constexpr (PointerLike<T>) {
            if (!_value) return "null";
            const auto& object = *_value;
            if constexpr (requires { object.ToString(); }) return object.ToString();
            else if constexpr (requires { object.name; }) return object.name;
            else return fmt::format("{}", static_cast<const void*>(&object));
        } else if constexpr (std::is_same_v<T, Color>) {
            return _value.ToString();
        } else if constexpr (std::is_same_v<T, bool>) {
            return _value ? "True" : "False";
        } else {
            return fmt::format("{}", _value);
        }
    }

private:
    T _value{};
};

} // namespace bm
