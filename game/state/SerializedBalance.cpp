/*
 * Converts a balance sheet to plain nested records and back, splitting each booking time into
 * whole days and the milliseconds left over. ToBalance() books the items again in their stored
 * order; anything finer than a millisecond is lost.
 */
#include "game/state/SerializedBalance.h"

#include <chrono>

namespace bm {

namespace {
constexpr int64_t MillisPerDay = 86400000;
} // namespace

SerializedBalance SerializedBalance::From(const PlayerBalance& balance) {
    SerializedBalance out;
    for (const PlayerBalance::Category& category : balance.budgetItems()) {
        SerializedBalanceCategory c{category.name, {}};
        for (const BalanceItem& item : category.items) {
            const int64_t ms =
                std::chrono::duration_cast<std::chrono::milliseconds>(item.timeStamp.time_since_epoch()).count();
            // Rounds down, also before 1970, to keep the remainder from going negative: -1 ms
            // becomes day -1 and millisecond 86399999, where plain division would give day 0 and
            // -1.
            const int64_t days = ms >= 0 ? ms / MillisPerDay : (ms - MillisPerDay + 1) / MillisPerDay;
            c.items.push_back({item.name, item.amount, static_cast<int32_t>(days), static_cast<int32_t>(ms - days * MillisPerDay)});
        }
        out.categories.push_back(std::move(c));
    }
    return out;
}

PlayerBalance SerializedBalance::ToBalance() const {
    PlayerBalance balance;
    for (const SerializedBalanceCategory& category : categories)
        for (const SerializedBalanceItem& item : category.items) {
            // The product needs 64 bits: 25 days are already 2160000000 ms, above the int32_t
            // limit.
            const auto stamp = std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(
                std::chrono::milliseconds(int64_t{item.stampDays} * MillisPerDay + item.stampMillis)));
            balance.AddBalanceItemAt(category.name, item.name, item.amount, stamp);
        }
    return balance;
}

} // namespace bm
