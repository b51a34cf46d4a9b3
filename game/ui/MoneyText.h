#pragma once
// MoneyText: shows the player's money in the Text widget on the same object, through
// `format` with the amount in the slot {0} (e.g. "{0} €"). Rewritten when the amount changes;
// a format that does not fit is logged once and the bare amount shown.

#include "engine/core/Behaviour.h"

#include <cstdint>
#include <optional>
#include <string>

namespace bm {

class MoneyText : public Behaviour {
public:
    std::string format = "{0}";

    // The text for `money`; the bare amount when `layout` does not format.
    static std::string Format(const std::string& layout, int32_t money);

    void Update() override;

private:
    std::optional<int32_t> shown_;
};

} // namespace bm
