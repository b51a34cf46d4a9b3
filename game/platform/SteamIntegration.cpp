/*
 * Keeps an in-memory record of achievements and counters. SetUserAchievement appends to a list and
 * the Increment methods add to a map of counts; WasReported searches the list and ClearRecord
 * empties both. The two queries do not consult this record but give fixed answers. Callers reach
 * the component through OfPlayer.
 */
#include "game/platform/SteamIntegration.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "game/state/Player.h"

#include <algorithm>

namespace bm {

using SteamAchivement = SteamIntegration::Achivement;
// Maps each enumerator to the text reflection knows it by, which is its own name and not the
// identifier from AchivementAsString: "Clear3Min" here, "Clear_Painting_3_Minutes" there. A new
// achievement needs an entry both here and in the switch below.
BM_REGISTER_ENUM(SteamAchivement, {
                                 {"None", SteamAchivement::None},
                                 {"CompleteAct1", SteamAchivement::CompleteAct1},
                                 {"CompleteAct2_1", SteamAchivement::CompleteAct2_1},
                                 {"CompleteAct2_2", SteamAchivement::CompleteAct2_2},
                                 {"CompleteAct3_1", SteamAchivement::CompleteAct3_1},
                                 {"CompleteAct3_2", SteamAchivement::CompleteAct3_2},
                                 {"CompleteAct3_3", SteamAchivement::CompleteAct3_3},
                                 {"CompleteAct3_4", SteamAchivement::CompleteAct3_4},
                                 {"DiscoverAllEndings", SteamAchivement::DiscoverAllEndings},
                                 {"EconomyViewed", SteamAchivement::EconomyViewed},
                                 {"BManRejected", SteamAchivement::BManRejected},
                                 {"PaintingTrashed", SteamAchivement::PaintingTrashed},
                                 {"ZeroOriginality", SteamAchivement::ZeroOriginality},
                                 {"Clear3Min", SteamAchivement::Clear3Min},
                                 {"TimeSpent15Min", SteamAchivement::TimeSpent15Min},
                                 {"Sold10Paintings", SteamAchivement::Sold10Paintings},
                                 {"Sold50Paintings", SteamAchivement::Sold50Paintings},
                                 {"Sold100Paintings", SteamAchivement::Sold100Paintings},
                                 {"SprayCanUsed", SteamAchivement::SprayCanUsed},
                                 {"SteadyPenUsed", SteamAchivement::SteadyPenUsed},
                                 {"Click500SoundObjects", SteamAchivement::Click500SoundObjects},
                                 {"Reject20Bids", SteamAchivement::Reject20Bids},
                                 {"Earn9000OnPainting", SteamAchivement::Earn9000OnPainting},
                                 {"ReachEuphoria", SteamAchivement::ReachEuphoria},
                                 {"FullColorPainting", SteamAchivement::FullColorPainting},
                                 {"EmptyPainting", SteamAchivement::EmptyPainting}});

BM_REGISTER_COMPONENT(SteamIntegration, Behaviour) {}

// Goes through the Player singleton at each call. The result is null when there is no player and
// also when the player's object lacks this component, so callers test it before use.
SteamIntegration* SteamIntegration::OfPlayer() {
    Player* player = Player::Instance();
    return player ? player->gameObject()->GetComponent<SteamIntegration>() : nullptr;
}

// The bare names returned here are the class's string constants; the enumerators are scoped and
// need the Achivement prefix. So the case for Achivement::CompleteAct1 returns "Act_1_Win".
std::string SteamIntegration::AchivementAsString(Achivement achievement) {
    switch (achievement) {
    case Achivement::CompleteAct1: return CompleteAct1;
    case Achivement::CompleteAct2_1: return CompleteAct2_1;
    case Achivement::CompleteAct2_2: return CompleteAct2_2;
    case Achivement::CompleteAct3_1: return CompleteAct3_1;
    case Achivement::CompleteAct3_2: return CompleteAct3_2;
    case Achivement::CompleteAct3_3: return CompleteAct3_3;
    case Achivement::CompleteAct3_4: return CompleteAct3_4;
    case Achivement::DiscoverAllEndings: return DiscoverAllEndings;
    case Achivement::EconomyViewed: return EconomyViewed;
    case Achivement::BManRejected: return BManRejected;
    case Achivement::PaintingTrashed: return PaintingTrashed;
    case Achivement::ZeroOriginality: return ZeroOriginality;
    case Achivement::Clear3Min: return Clear3Min;
    case Achivement::TimeSpent15Min: return TimeSpent15Min;
    case Achivement::Sold10Paintings: return Sold10Paintings;
    case Achivement::Sold50Paintings: return Sold50Paintings;
    case Achivement::Sold100Paintings: return Sold100Paintings;
    case Achivement::SprayCanUsed: return SprayCanUsed;
    case Achivement::SteadyPenUsed: return SteadyPenUsed;
    case Achivement::Click500SoundObjects: return Click500SoundObjects;
    case Achivement::Reject20Bids: return Reject20Bids;
    case Achivement::Earn9000OnPainting: return Earn9000OnPainting;
    case Achivement::ReachEuphoria: return ReachEuphoria;
    case Achivement::FullColorPainting: return FullColorPainting;
    case Achivement::EmptyPainting: return EmptyPainting;
    // None is listed instead of a default label, so a compiler that warns about unhandled
    // enumerators can point out a new one without a case. A value outside the enum matches nothing
    // and also reaches the empty text.
    case Achivement::None: break;
    }
    return "";
}

bool SteamIntegration::SetUserAchievement(Achivement achievement) {
    // Repeats are kept: reporting EmptyPainting twice leaves two entries.
    reported_.push_back(achievement);
    return true;
}

bool SteamIntegration::GetUserAchievement(Achivement, bool& pbAchieved) {
    // Stays false even for an achievement reported a moment ago; WasReported answers that. The
    // returned true means that the query itself went through.
    pbAchieved = false;
    return true;
}

bool SteamIntegration::PaintingsSold(int32_t& sold) {
    // Not tied to the counter: after three calls of IncrementPaintingsSold this still gives 0,
    // while StatisticIncrements holds 3 under "P_SOLD".
    sold = 0;
    return true;
}

bool SteamIntegration::IncrementPaintingsSold() {
    // The map creates a missing entry with the value 0, so the first call leaves 1. The other two
    // counters work the same way.
    ++statistics_[StatSold];
    return true;
}

bool SteamIntegration::IncrementSoundClicks() {
    ++statistics_[StatClicks];
    return true;
}

bool SteamIntegration::IncrementRejections() {
    ++statistics_[StatBidRejects];
    return true;
}

void SteamIntegration::WriteScreenshot(const Texture2D&, bool) {}

bool SteamIntegration::WasReported(Achivement achievement) const {
    return std::find(reported_.begin(), reported_.end(), achievement) != reported_.end();
}

void SteamIntegration::ClearRecord() {
    // Reported and StatisticIncrements return references to these containers, so a reference held
    // by a caller stays valid and now shows an empty record, but its iterators do not survive.
    reported_.clear();
    statistics_.clear();
}

} // namespace bm
