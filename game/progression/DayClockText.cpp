/*
 * Shows the in-game clock as translated text. LateUpdate reads the time from DayCycle, cuts it to
 * the minute and rewrites the Text only when that differs from shown_; clearing shown_, on
 * enabling or a language change, forces a rewrite. Format fills the translated layout and falls
 * back to DateTime::ToString when it can't.
 */
#include "game/progression/DayClockText.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Text.h"
#include "game/localisation/LanguageFileEntries.h"
#include "game/localisation/TranslationStore.h"
#include "game/progression/DayCycle.h"

#include <fmt/format.h>

namespace bm {

// Format builds the weekday and month keys from numbers at run time, so their endings must match
// DayOfWeek (0 to 6) and Month (1 to 12).
static const CodeTextKeys::Registrar dayClockTextKeys{
    "DayCycle.clock",     "DayCycle.weekday.0", "DayCycle.weekday.1", "DayCycle.weekday.2", "DayCycle.weekday.3",
    "DayCycle.weekday.4", "DayCycle.weekday.5", "DayCycle.weekday.6", "DayCycle.month.1",   "DayCycle.month.2",
    "DayCycle.month.3",   "DayCycle.month.4",   "DayCycle.month.5",   "DayCycle.month.6",   "DayCycle.month.7",
    "DayCycle.month.8",   "DayCycle.month.9",   "DayCycle.month.10",  "DayCycle.month.11",  "DayCycle.month.12"};

BM_REGISTER_COMPONENT(DayClockText, Behaviour) {}

std::string DayClockText::Format(const DateTime& time, const Lookup& lookup) {
    if (!lookup) return time.ToString();
    std::string layout = lookup("DayCycle.clock");
    if (layout.empty()) return time.ToString();
    // The layout is translated data and can only be checked at run time; an unknown field name or
    // a stray brace throws and ends in the fallback. Named arguments let each language order or
    // omit the parts.
    try {
        char buffer[MaxLength];
        auto result = fmt::format_to_n(
            buffer, MaxLength, fmt::runtime(layout), fmt::arg("weekday", lookup(fmt::format("DayCycle.weekday.{}", time.DayOfWeek()))),
            fmt::arg("day", time.Day()), fmt::arg("month", lookup(fmt::format("DayCycle.month.{}", time.Month()))),
            fmt::arg("year", time.Year()), fmt::arg("time", time.TimeOfDay().ToString()));
        // The size is the length the full text would need, even when the buffer cut it short, so
        // this detects truncation. Exactly MaxLength bytes still fit, as no terminator is stored.
        if (result.size > MaxLength) {
            Log::ErrorOnce("DayClockText: the clock layout \"{}\" makes a text longer than {} bytes", layout, MaxLength);
            return time.ToString();
        }
        return std::string(buffer, result.size);
    } catch (const fmt::format_error& e) {
        Log::ErrorOnce("DayClockText: the clock layout \"{}\" is broken ({})", layout, e.what());
        return time.ToString();
    }
}

void DayClockText::Awake() {
    text_ = GetComponent<Text>();
    if (!text_) Log::Error("DayClockText on {}: no Text on the same object", gameObject()->name);
}

void DayClockText::OnEnable() {
    // The language may have changed while no listener was attached, so the text is written anew
    // even within the same minute.
    shown_.reset();
    if (auto* store = TranslationStore::Instance())
        languageListener_ = store->onLanguageChanged.Add([this] { shown_.reset(); }, this);
}

void DayClockText::OnDisable() {
    // The listener captures this and must not stay registered while the component is disabled.
    if (auto* store = TranslationStore::Instance()) store->onLanguageChanged.Remove(languageListener_);
    languageListener_ = 0;
}

void DayClockText::LateUpdate() {
    DayCycle* clock = DayCycle::instance();
    if (!clock || !text_) return;
    DateTime now = clock->currentDateTime();
    // Drops seconds and milliseconds, so 06:30:05 and 06:30:42 compare equal and the text is
    // formatted once per minute.
    DateTime minute = now.Date() + TimeSpan::FromHoursMinutes(now.Hour(), now.Minute());
    if (shown_ == minute) return;
    shown_ = minute;
    TranslationStore* store = TranslationStore::Instance();
    Lookup lookup;
    // Without a store the lookup stays empty, which Format takes as the sign to use the plain
    // date.
    if (store) lookup = [store](std::string_view key) { return (*store)[key]; };
    text_->text = Format(minute, lookup);
}

} // namespace bm
