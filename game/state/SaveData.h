#pragma once
// SaveData: the one saved story game — the act scene to return to, money, fame per
// faction, the paintings on the walls and on the easel, the unlocked tools, a sample of
// the sold paintings and the state of the one-shot hints. Stored by SaveFile.

#include "game/state/SerializedBalance.h"
#include "game/state/SerializedEaselPainting.h"
#include "game/state/SerializedHistoricalPainting.h"
#include "game/state/SerializedPainting.h"
#include "game/state/SingleFireNotification.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace bm {

struct SaveData {
    bool CanContinue = false;
    int32_t money = 0;
    std::vector<float> fame;     // indexed by faction value; 9 entries once saved, 8 zeros when fresh
    std::string sceneName;
    SerializedEaselPainting easelPainting;
    std::vector<SerializedPainting> scenePaintings;           // in slot order
    std::vector<SerializedHistoricalPainting> historicalPaintings; // at most MaxHistoricalPaintings
    bool sprayToolUnlocked = false;
    bool lazyToolUnlocked = false;
    std::optional<std::vector<SingleFireNotification>> Hints; // none in a fresh record
    // The day's running balance and the last settled one; none in a fresh record and in
    // files of the first format, whose games restore with the balances in memory.
    std::optional<SerializedBalance> runningBalance;
    std::optional<SerializedBalance> lastWeekBudget;

    static constexpr size_t MaxHistoricalPaintings = 10;

    // The record of a game that has not been saved yet: cannot continue, "Act1.1",
    // `startMoney`, 8 zero fame values, nothing on the walls or the easel, no hints.
    static SaveData Fresh(int32_t startMoney);
};

} // namespace bm
