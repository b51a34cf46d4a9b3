/*
 * Walks a sorted list of hints with an index that only moves forward as fame rises. Start builds
 * the list and subscribes UpdateHints to the player's fame event; after that each event advances
 * the index past every threshold reached.
 */
#include "game/progression/ProgressionHinter.h"

#include "engine/core/Reflection.h"
#include "engine/ui/Sprite.h"
#include "game/progression/HintCard.h"
#include "game/state/Player.h"

#include <algorithm>

namespace bm {

BM_REGISTER_RECORD(Hint) {
    t.Field("requiredFame", &Hint::requiredFame);
    t.Field("hintHeader", &Hint::hintHeader);
    t.Field("hintText", &Hint::hintText);
    t.Field("hintDuration", &Hint::hintDuration);
    t.Field("hintImage", &Hint::hintImage);
}

BM_REGISTER_RECORD(FameHint) {
    t.Field("factions", &FameHint::factions);
    t.Field("hints", &FameHint::hints);
}

void ProgressionHinter::Start() {
    hintIterator = 0;
    // Sorts a copy, leaving the authored hints as they are. UpdateHints stops at the first
    // threshold not reached, so it relies on this order.
    orderedHints = hints.hints;
    std::stable_sort(orderedHints.begin(), orderedHints.end(),
                     [](const Hint& a, const Hint& b) { return a.requiredFame < b.requiredFame; });
    // Nothing is checked here, so even a threshold already reached waits for the next fame event.
    if (Player* player = Player::Instance()) player->OnFameUpdate.Add([this] { UpdateHints(); }, this);
}

void ProgressionHinter::UpdateHints() {
    Player* player = Player::Instance();
    if (!player) return;
    // The floor is 0, so an empty faction list or negative fame counts as 0.
    float fame = 0.0f;
    for (Faction f : hints.factions) fame = std::max(fame, player->GetFame(f));
    // With thresholds 10, 20 and 50, fame 25 shows two cards and leaves the index at 2. Falling to
    // 5 and returning to 25 shows nothing more.
    while (hintIterator < static_cast<int32_t>(orderedHints.size()) && fame >= orderedHints[hintIterator].requiredFame) {
        const Hint& hint = orderedHints[hintIterator];
        HintCard::ShowTimed(hint.hintHeader, hint.hintText, CardDuration(hint), hint.hintImage);
        ++hintIterator;
    }
}

BM_REGISTER_COMPONENT(ProgressionHinter, Behaviour) {
    t.Field("hints", &ProgressionHinter::hints);
}

} // namespace bm
