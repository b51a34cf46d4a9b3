/*
 * Polls the player's money every frame but formats it only when the amount differs from the one
 * last shown.
 */
#include "game/ui/MoneyText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Text.h"
#include "game/economy/PlayerEconomy.h"
#include "game/state/Player.h"

#include <fmt/format.h>

namespace bm {

BM_REGISTER_COMPONENT(MoneyText, Behaviour) { t.Field("format", &MoneyText::format); }

std::string MoneyText::Format(const std::string& layout, int32_t money) {
    try {
        // The layout is only known at run time, so fmt checks it here and throws if it is bad:
        // 1500 through "{0} €" gives "1500 €", through "{1}" the bare "1500".
        return fmt::format(fmt::runtime(layout), money);
    } catch (const fmt::format_error&) {
        Log::WarningOnce("MoneyText: the layout \"{}\" does not format; showing the bare amount", layout);
        return std::to_string(money);
    }
}

void MoneyText::Update() {
    Player* p = Player::Instance();
    PlayerEconomy* economy = p ? p->economy() : nullptr;
    Text* text = GetComponent<Text>();
    if (!economy || !text) return;
    int32_t money = economy->money();
    // shown_ starts empty, so even a first amount of 0 is written.
    if (shown_ == money) return;
    shown_ = money;
    text->text = Format(format, money);
}

} // namespace bm
