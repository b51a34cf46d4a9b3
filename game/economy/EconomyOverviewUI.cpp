/*
 * Fills the three columns of the books from the player's running and previous balances, and
 * reports back when the viewing ends. BeginSession stores the session and then has UpdateBalance
 * clear the columns, merge the categories through Rows and add a cell per row to each column that
 * is set. The close button, a click outside and disabling the panel share one exit, so the
 * callback of a session runs at most once.
 */
#include "game/economy/EconomyOverviewUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObject.h"
#include "game/economy/PlayerBalance.h"
#include "game/agents/InteractableRegister.h"
#include "game/economy/PlayerEconomy.h"
#include "game/state/Player.h"

#include <fmt/format.h>

#include <algorithm>

namespace bm {

BM_REGISTER_COMPONENT(EconomyOverviewUI, Behaviour) {
    t.Field("defaultFontUsed", &EconomyOverviewUI::defaultFontUsed);
    t.Field("defaultFontSize", &EconomyOverviewUI::defaultFontSize);
    t.Field("defaultFontColor", &EconomyOverviewUI::defaultFontColor);
    t.Field("neutralResultColor", &EconomyOverviewUI::neutralResultColor);
    t.Field("positiveResultColor", &EconomyOverviewUI::positiveResultColor);
    t.Field("negativeResultColor", &EconomyOverviewUI::negativeResultColor);
    t.Field("categoriesParent", &EconomyOverviewUI::categoriesParent);
    t.Field("lastWeekParent", &EconomyOverviewUI::lastWeekParent);
    t.Field("currentWeekParent", &EconomyOverviewUI::currentWeekParent);
    t.Field("lastWeekSumField", &EconomyOverviewUI::lastWeekSumField);
    t.Field("currentWeekSumField", &EconomyOverviewUI::currentWeekSumField);
    t.Field("cashField", &EconomyOverviewUI::cashField);
    t.Message("OnCloseButtonPressed", &EconomyOverviewUI::OnCloseButtonPressed);
    t.Message("OnClickOutsideUI", &EconomyOverviewUI::OnClickOutsideUI);
}

// A session that is still open is replaced without its callback being run. The table is a
// snapshot: bookings made later appear only after another UpdateBalance.
void EconomyOverviewUI::BeginSession(AgentInteractionContext iContext, InteractableRegister* reg, std::function<void()> onFinished) {
    session = Session{Ref<InteractableRegister>(reg), std::move(iContext), std::move(onFinished)};
    UpdateBalance();
}

void EconomyOverviewUI::OnCloseButtonPressed() {
    if (!session) return;
    // The callback is moved out and the session emptied before the call. If the callback disables
    // the panel, OnDisable comes back here, finds no session and returns; if it begins a new
    // session, that one is not wiped afterwards.
    std::function<void()> done = std::move(session->onFinished);
    session.reset();
    if (done) done();
}

void EconomyOverviewUI::OnClickOutsideUI() { OnCloseButtonPressed(); }

// Covers a panel that is disabled without being closed first. After a normal close the session is
// already empty and this does nothing.
void EconomyOverviewUI::OnDisable() { OnCloseButtonPressed(); }

std::string EconomyOverviewUI::StringifyInt(int32_t value) const {
    if (value == 0) return "-";
    const Color& c = value > 0 ? positiveResultColor : negativeResultColor;
    // Channels are cut, not rounded: 0.5 gives 127.5, then 127, written as 7f. Alpha is left out
    // of the tag.
    auto channel = [](float v) { return static_cast<int>(v * 255.0f); };
    return fmt::format("<color=#{:02x}{:02x}{:02x}>{}</color>", channel(c.r), channel(c.g), channel(c.b), value);
}

// Three passes keep the groups apart. With Sales and Rent running and Rent and Food previous, the
// rows are Rent, Sales, Food. Matching uses the booked category id; the shown name is put in only
// when the row is built, so a translation cannot break the match.
std::vector<EconomyOverviewUI::Row> EconomyOverviewUI::Rows(const PlayerBalance& running, const PlayerBalance& previous, const PlayerEconomy* names) {
    auto shown = [names](const std::string& category) { return names ? names->CategoryDisplayName(category) : category; };
    auto sum = [](const PlayerBalance& b, const std::string& category) { return static_cast<int32_t>(b.Sum(category)); };
    std::vector<Row> rows;
    for (const auto& c : running.budgetItems())
        if (previous.Find(c.name)) rows.push_back({shown(c.name), sum(previous, c.name), sum(running, c.name)});
    for (const auto& c : running.budgetItems())
        if (!previous.Find(c.name)) rows.push_back({shown(c.name), 0, sum(running, c.name)});
    for (const auto& c : previous.budgetItems())
        if (!running.Find(c.name)) rows.push_back({shown(c.name), sum(previous, c.name), 0});
    return rows;
}

Text* EconomyOverviewUI::AddCell(RectTransform* column, const std::string& name, const std::string& text, bool amount) {
    GameObject* go = CreateUIObject(name, nullptr);
    go->transform()->SetParent(column, false);
    Text* t = go->AddComponent<Text>();
    t->font = defaultFontUsed;
    t->fontSize = defaultFontSize;
    t->color = defaultFontColor;
    t->raycastTarget = false;
    t->text = text;
    // Amounts line up on their last digit.
    if (amount) t->alignment = TextAnchor::MiddleRight;
    return t;
}

void EconomyOverviewUI::UpdateBalance() {
    for (const Ref<RectTransform>& ref : {categoriesParent, lastWeekParent, currentWeekParent}) {
        RectTransform* column = ref.Get();
        if (!column) continue;
        // Detaching the child is what lowers childCount and ends the loop, whenever Destroy takes
        // effect.
        while (column->childCount() > 0) {
            Transform* child = column->GetChild(0);
            child->SetParent(nullptr);
            Object::Destroy(child->gameObject());
        }
    }
    Player* player = Player::Instance();
    PlayerEconomy* economy = player ? player->economy() : nullptr;
    // Without a player or an economy the columns stay empty and the sum fields keep their previous
    // text.
    if (!economy) return;
    int64_t previousTotal = 0, runningTotal = 0;
    for (const Row& row : Rows(economy->PlayerBudget(), economy->LastWeekBudget, economy)) {
        // A running sum of -10 becomes 0 here, so it shows "-" and adds nothing to the total. The
        // previous column keeps its negative sums and shows them in red.
        const int32_t income = std::max(row.running, 0);
        if (RectTransform* c = categoriesParent.Get()) AddCell(c, row.name, row.name, false);
        if (RectTransform* c = lastWeekParent.Get()) AddCell(c, "LastWeekItem", "<b>" + StringifyInt(row.previous) + "</b>", true);
        if (RectTransform* c = currentWeekParent.Get()) AddCell(c, "CurrentWeekItem", "<b>" + StringifyInt(income) + "</b>", true);
        previousTotal += row.previous;
        runningTotal += income;
    }
    if (Text* t = lastWeekSumField.Get()) t->text = StringifyInt(static_cast<int32_t>(previousTotal));
    if (Text* t = currentWeekSumField.Get()) t->text = StringifyInt(static_cast<int32_t>(runningTotal));
    // With 300 in money, sales of 120 and a running cost of -10, this shows 420: the cost is not
    // yet taken off.
    if (Text* t = cashField.Get()) t->text = StringifyInt(static_cast<int32_t>(runningTotal + economy->money()));
}

} // namespace bm
