#pragma once
// PlayerBalance: a balance sheet of items booked under named categories. Categories keep
// the order in which they were first booked (the economy screen lists them that way);
// items keep their booking order inside a category. Money is not touched here.

#include "game/economy/BalanceItem.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace bm {

class PlayerBalance {
public:
    using BalanceItem = bm::BalanceItem;

    struct Category {
        std::string name;
        std::vector<BalanceItem> items;
    };

    // Appends an item stamped with the current time, creating the category if needed.
    void AddBalanceItem(const std::string& category, const std::string& name, int32_t amount);
    // The same with a given stamp (a balance read back from the saved game).
    void AddBalanceItemAt(const std::string& category, const std::string& name, int32_t amount,
                          std::chrono::system_clock::time_point stamp);

    // Categories in order of first booking.
    const std::vector<Category>& budgetItems() const { return categories_; }
    // The items under `category`, or null if nothing was booked under it.
    const std::vector<BalanceItem>* Find(std::string_view category) const;
    bool Empty() const { return categories_.empty(); }
    void Clear() { categories_.clear(); }

    // Sum of the amounts under one category (0 if absent), and of every category.
    int64_t Sum(std::string_view category) const;
    int64_t Total() const;

private:
    std::vector<Category> categories_;
};

} // namespace bm
