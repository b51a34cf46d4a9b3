#pragma once
// PlayerExpense: one daily cost of an act, set in the act scene's data. Its name is also
// the balance category it is booked under.
//
// Booking rounds in single precision and truncates toward zero: a cost of at least 1 is
// booked at half its amount (20 → -10, 3 → -1, 1 → 0); zero or a negative amount (an
// income, such as the endless-mode handout) is booked in full (-50 → +50).

#include <pugixml.hpp>

#include <cstdint>
#include <string>

namespace bm {

struct PlayerExpense {
    std::string name;
    int32_t amount = 0; // daily cost as a positive number; zero or negative for income

    // The amount this expense books into the balance for one day.
    int32_t BookedAmount() const;

    // name = the translation store's text for key + ".name".
    void Translate(const std::string& key);

    // Writes the expense's text as a language-file entry under `parent` (the
    // "translations" element): whitespace, a comment naming the expense, whitespace,
    // then <field id="key.name">name</field> with "<" and ">" written as "[" and "]".
    void Write(const std::string& key, pugi::xml_node parent) const;
};

} // namespace bm
