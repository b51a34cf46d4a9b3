#pragma once
// MoneyChangeEvent: raised with the player's new amount of money after every write of it.

#include "engine/core/Event.h"

#include <cstdint>

namespace bm {

class MoneyChangeEvent : public Event<int32_t> {};

} // namespace bm
