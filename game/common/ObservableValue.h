#pragma once
// ObservableValue<T>: a value that is itself an event. Every write stores the value and
// raises the event with it, also when the value did not change.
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
        if constexpr (std::is_pointer_v<T>) {
            if (!_value) return "null";
            if constexpr (requires { _value->ToString(); }) return _value->ToString();
            else if constexpr (requires { _value->name; }) return _value->name;
            else return fmt::format("{}", static_cast<const void*>(_value));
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
