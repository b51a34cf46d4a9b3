/*
 * Books income and costs into a running balance and turns them into money only on settlement. The
 * amount itself is kept in PlayerData, which Awake must have found before money is read or
 * written. Both flushes pay out first, then move the running balance to LastWeekBudget and start
 * an empty one.
 */
#include "game/economy/PlayerEconomy.h"

#include "engine/core/Reflection.h"
#include "game/state/PlayerData.h"

#include <algorithm>
#include <limits>

namespace bm {

void PlayerEconomy::Awake() { playerData = GetComponent<PlayerData>(); }

void PlayerEconomy::Start() {
    // The start money is written before the listener is added, so OnMoneyChange is not raised for
    // it.
    SetMoney(startMoney);
    playerData->money.Add([this](int32_t value) { OnMoneyChange.Invoke(value); }, this);
}

int32_t PlayerEconomy::money() const { return playerData->money.Value(); }

void PlayerEconomy::SetMoney(int32_t value) { playerData->money.SetValue(value); }

// Money saturates at the ends of its range instead of wrapping around.
void PlayerEconomy::AddToMoney(int64_t amount) {
    // The sum is formed in 64 bits before clamping: 2147483600 + 100 gives 2147483647.
    const int64_t sum = std::clamp<int64_t>(money() + amount, std::numeric_limits<int32_t>::min(),
                                            std::numeric_limits<int32_t>::max());
    SetMoney(static_cast<int32_t>(sum));
}

void PlayerEconomy::AddTransaction(int32_t amount, const std::string& category, const std::string& name) {
    playerBudget.AddBalanceItem(category, name, amount);
}

void PlayerEconomy::AddDailyExpenses(const std::vector<PlayerExpense>& expenses) {
    // Read once before the loop, because the first expense booked below makes LastWeekBudget
    // non-empty and the remaining ones would be left out.
    const bool firstDay = LastWeekBudget.Empty();
    for (const PlayerExpense& expense : expenses) {
        const int32_t booked = expense.BookedAmount();
        playerBudget.AddBalanceItem(expense.name, "n/a", booked);
        if (firstDay) LastWeekBudget.AddBalanceItem(expense.name, "n/a", booked);
    }
}

void PlayerEconomy::FlushBalance() {
    // The total must be taken before the balance is moved away. With sales of 100 and a rent of
    // -10 the money rises by 90; FlushFresh would add 100.
    AddToMoney(playerBudget.Total());
    LastWeekBudget = std::move(playerBudget);
    playerBudget = PlayerBalance();
}

void PlayerEconomy::RestoreBalances(PlayerBalance running, PlayerBalance lastWeek) {
    playerBudget = std::move(running);
    LastWeekBudget = std::move(lastWeek);
}

void PlayerEconomy::FlushFresh() {
    // Without any sales the money is not written at all, so its listeners are not notified.
    if (playerBudget.Find(SalesCategory)) AddToMoney(playerBudget.Sum(SalesCategory));
    LastWeekBudget = std::move(playerBudget);
    playerBudget = PlayerBalance();
}

std::string PlayerEconomy::CategoryDisplayName(const std::string& category) const {
    return category == SalesCategory ? PaintingsSalesCategoryName : category;
}

BM_REGISTER_COMPONENT(PlayerEconomy, Behaviour) {
    t.Field("PaintingsSalesCategoryName", &PlayerEconomy::PaintingsSalesCategoryName, TranslateableAttribute{});
    t.Field("startMoney", &PlayerEconomy::startMoney);
}

} // namespace bm
