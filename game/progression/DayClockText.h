#pragma once
// DayClockText: shows the current act's in-game date and time in the Text widget on the
// same object, e.g. "Sunday 3 June 2007   06:00". The layout comes from the language file:
// "DayCycle.clock" with the named slots {weekday} {day} {month} {year} {time}, and the names
// "DayCycle.weekday.0" (Sunday) .. ".6" and "DayCycle.month.1" .. ".12". The text is
// rewritten when the shown minute or the language changes.

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/progression/DateTime.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace bm {

class Text;

class DayClockText : public Behaviour {
public:
    using Lookup = std::function<std::string(std::string_view key)>;
    // Longest clock text, in bytes.
    static constexpr size_t MaxLength = 256;
    // The clock text of `time` with texts from `lookup`; with no lookup, an empty layout, or a
    // broken or too long one (logged), "yyyy-MM-dd HH:mm".
    static std::string Format(const DateTime& time, const Lookup& lookup);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    Ref<Text> text_;
    std::optional<DateTime> shown_; // the minute on display
    ListenerId languageListener_ = 0;
};

} // namespace bm
