#pragma once
// EconomyOverviewUI: the books, the panel ECONOMY_OVERVIEW that the register opens. A table of
// three columns — the balance categories, the previously settled sums and the running ones —
// with both totals and the cash the player will have once the running income is paid out.
//
//   ui->PushPanelState(UISystem::Panel::ECONOMY_OVERVIEW);
//   ui->GetPanel<EconomyOverviewUI>(UISystem::Panel::ECONOMY_OVERVIEW, false)->BeginSession(context, reg, [&] { ... });
//
// The running column shows income only: a running cost shows "-" and counts nowhere, since
// costs are charged when the bills settle the balance. Amounts are green above 0, red below.

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "game/agents/AgentInteractionContext.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace bm {

class InteractableRegister;
class PlayerBalance;
class PlayerEconomy;
class RectTransform;
class Text;

class EconomyOverviewUI : public Behaviour {
public:
    struct Session {
        Ref<InteractableRegister> register_;
        AgentInteractionContext agentContext;
        std::function<void()> onFinished;
    };
    // One table row: a category with its previous and running sums.
    struct Row {
        std::string name;
        int32_t previous = 0;
        int32_t running = 0;
        friend bool operator==(const Row&, const Row&) = default;
    };

    std::optional<Session> session;      // the open viewing
    std::string defaultFontUsed = "DejaVuSans";
    int32_t defaultFontSize = 20;
    Color defaultFontColor = Color::Black();
    Color neutralResultColor = Color::White();
    Color positiveResultColor{0, 1, 0, 1};
    Color negativeResultColor{1, 0, 0, 1};
    Ref<RectTransform> categoriesParent, lastWeekParent, currentWeekParent;
    Ref<Text> lastWeekSumField, currentWeekSumField, cashField;

    // Stores the session and fills the table.
    void BeginSession(AgentInteractionContext iContext, InteractableRegister* reg, std::function<void()> onFinished);
    // Ends the viewing: runs onFinished, then forgets the session.
    void OnCloseButtonPressed();
    void OnClickOutsideUI();
    // "-" for 0; else the value in colour: "<color=#rrggbb>value</color>".
    std::string StringifyInt(int32_t value) const;
    // The rows of the running balance R and the previous one P: the categories of R also in P,
    // then those only in R, then those only in P, each in its balance's order. Names as shown.
    static std::vector<Row> Rows(const PlayerBalance& running, const PlayerBalance& previous, const PlayerEconomy* names);
    // Rebuilds the table from the player's economy.
    void UpdateBalance();

    void OnDisable() override;

private:
    Text* AddCell(RectTransform* column, const std::string& name, const std::string& text, bool amount);
};

} // namespace bm
