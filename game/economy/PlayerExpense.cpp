/*
 * Turns a daily cost into the signed amount to book, and moves its name to and from the
 * translation data.
 */
#include "game/economy/PlayerExpense.h"

#include "engine/core/Reflection.h"
#include "game/localisation/TranslationStore.h"

#include <cmath>
#include <limits>

namespace bm {

int32_t PlayerExpense::BookedAmount() const {
    // A cost of 7 gives -3.5, truncated to -3; an amount of -50 keeps factor 1 and gives 50.
    const float factor = amount >= 1 ? 0.5f : 1.0f;
    // The negation happens in float, where even INT32_MIN has a positive counterpart. INT32_MAX
    // rounds up to 2147483648 in float, so the check below stops exactly those results the cast
    // could not hold.
    const float booked = std::trunc(factor * -static_cast<float>(amount));
    // Only a cost of INT32_MIN, booked in full, leaves the range.
    if (booked >= static_cast<float>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(booked);
}

// As the name is also the category, expenses booked before and after a change of it land in
// different categories.
void PlayerExpense::Translate(const std::string& key) { name = (*TranslationStore::Instance())[key + ".name"]; }

void PlayerExpense::Write(const std::string& key, pugi::xml_node parent) const {
    std::string text = name;
    for (char& c : text) {
        if (c == '<') c = '[';
        else if (c == '>') c = ']';
    }
    parent.append_child(pugi::node_pcdata).set_value("\n\t");
    // The comment node keeps the name as it is; only the field text gets the replaced brackets.
    parent.append_child(pugi::node_comment).set_value(("expense name '" + name + "' for the economy ui").c_str());
    parent.append_child(pugi::node_pcdata).set_value("\n\t");
    pugi::xml_node field = parent.append_child("field");
    field.append_attribute("id").set_value((key + ".name").c_str());
    field.text().set(text.c_str());
}

BM_REGISTER_RECORD(PlayerExpense) {
    t.Field("name", &PlayerExpense::name, TranslateableAttribute{});
    t.Field("amount", &PlayerExpense::amount);
}

} // namespace bm
