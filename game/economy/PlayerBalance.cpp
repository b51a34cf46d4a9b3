/*
 * Keeps booked amounts in a list of categories that is searched by name from the front, which
 * preserves the booking order and suits a small number of categories. Both ways of adding end in
 * AddBalanceItemAt; Sum relies on Find.
 */
#include "game/economy/PlayerBalance.h"

#include "engine/core/WallClock.h"

namespace bm {

void PlayerBalance::AddBalanceItem(const std::string& category, const std::string& name, int32_t amount) {
    AddBalanceItemAt(category, name, amount, WallClock::Now());
}

void PlayerBalance::AddBalanceItemAt(const std::string& category, const std::string& name, int32_t amount,
                                     std::chrono::system_clock::time_point stamp) {
    BalanceItem item{name, amount, stamp};
    // The item is moved at most once: a match returns at once, so the code after the loop still
    // has it whole.
    for (auto& c : categories_)
        if (c.name == category) {
            c.items.push_back(std::move(item));
            return;
        }
    categories_.push_back(Category{category, {std::move(item)}});
}

// The pointer leads into categories_, so booking a new category or calling Clear can invalidate
// it.
const std::vector<BalanceItem>* PlayerBalance::Find(std::string_view category) const {
    for (const auto& c : categories_)
        if (c.name == category) return &c.items;
    return nullptr;
}

int64_t PlayerBalance::Sum(std::string_view category) const {
    // Added up in 64 bits, since several int32_t amounts together can exceed their own range.
    int64_t sum = 0;
    if (const auto* items = Find(category))
        for (const auto& item : *items) sum += item.amount;
    return sum;
}

int64_t PlayerBalance::Total() const {
    int64_t sum = 0;
    for (const auto& c : categories_)
        for (const auto& item : c.items) sum += item.amount;
    return sum;
}

} // namespace bm
