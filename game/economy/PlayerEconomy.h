#pragma once
// PlayerEconomy: the player's money and the running balance sheet, on the Player object.
//
// Income and costs are booked into the running balance (AddTransaction,
// AddDailyExpenses); money changes only when the balance is settled: in full by the
// bills (FlushBalance), or only its sales at an act start and a new game (FlushFresh).
// The settled balance stays readable as LastWeekBudget.

#include "engine/core/Behaviour.h"
#include "game/economy/MoneyChangeEvent.h"
#include "game/economy/PlayerBalance.h"
#include "game/economy/PlayerExpense.h"

#include <cstdint>
#include <string>
#include <vector>

namespace bm {

class PlayerData;

class PlayerEconomy : public Behaviour {
public:
    void Awake() override;
    // Sets the money to the start money and from then on forwards every change to OnMoneyChange.
    void Start() override;

    // The money lives in PlayerData; writing it notifies its listeners.
    int32_t money() const;
    void SetMoney(int32_t value);
    int32_t StartMoney() const { return startMoney; }

    // Books `amount` under `category`; the money does not change.
    void AddTransaction(int32_t amount, const std::string& category, const std::string& name);
    // Books each expense under its own name as "n/a" (see PlayerExpense::BookedAmount);
    // on the first day, when LastWeekBudget is empty, books them there as well.
    void AddDailyExpenses(const std::vector<PlayerExpense>& expenses);
    // money += every item of the running balance; the running balance becomes LastWeekBudget.
    void FlushBalance();
    // money += the sales items only, the rest is dropped; the running balance becomes LastWeekBudget.
    void FlushFresh();

    const PlayerBalance& PlayerBudget() const { return playerBudget; }
    // A continued game's balances replace the ones in memory (the money does not change).
    void RestoreBalances(PlayerBalance running, PlayerBalance lastWeek);
    PlayerBalance LastWeekBudget;

    // Sales are booked under this fixed id whatever the language; PaintingsSalesCategoryName
    // is only its shown name, so a language change mid-day keeps the day's sales.
    static constexpr const char* SalesCategory = "Sales";
    std::string PaintingsSalesCategoryName = "Sales"; // translatable
    // The name to show for a booked category: the translated name for the sales.
    std::string CategoryDisplayName(const std::string& category) const;
    int32_t startMoney = 300;                         // set in the Player template
    MoneyChangeEvent OnMoneyChange;

private:
    void AddToMoney(int64_t amount);

    PlayerBalance playerBudget;
    PlayerData* playerData = nullptr;
};

} // namespace bm
