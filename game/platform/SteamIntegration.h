#pragma once
// SteamIntegration: the achievement reporter every gameplay subsystem calls. This platform
// has no achievement or statistics service, so each operation does no outside work and
// answers as a service with nothing stored would; the reporter only keeps a record of what
// was reported during the run (Reported, StatisticIncrements), for diagnostics and tests.
//
//   if (SteamIntegration* steam = SteamIntegration::OfPlayer())
//       steam->SetUserAchievement(SteamIntegration::Achivement::EmptyPainting);
//
// It sits on the Player's object (the template "Singleton/Player" carries it). Nothing in
// the game depends on a result. Main thread only.

#include "engine/core/Behaviour.h"
#include "engine/render/Texture2D.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace bm {

class SteamIntegration : public Behaviour {
public:
    enum class Achivement : int32_t {
        None = 0,
        CompleteAct1 = 1,
        CompleteAct2_1 = 2,
        CompleteAct2_2 = 3,
        CompleteAct3_1 = 4,
        CompleteAct3_2 = 5,
        CompleteAct3_3 = 6,
        CompleteAct3_4 = 7,
        DiscoverAllEndings = 8,
        EconomyViewed = 9,
        BManRejected = 10,
        PaintingTrashed = 11,
        ZeroOriginality = 12,
        Clear3Min = 13,
        TimeSpent15Min = 14,
        Sold10Paintings = 15,
        Sold50Paintings = 16,
        Sold100Paintings = 17,
        SprayCanUsed = 18,
        SteadyPenUsed = 19,
        Click500SoundObjects = 20,
        Reject20Bids = 21,
        Earn9000OnPainting = 22,
        ReachEuphoria = 23,
        FullColorPainting = 24,
        EmptyPainting = 25,
    };

    // The identifiers reported to the service, one per achievement.
    static constexpr const char* CompleteAct1 = "Act_1_Win";
    static constexpr const char* CompleteAct2_1 = "Act_2_1_Win";
    static constexpr const char* CompleteAct2_2 = "Act_2_2_Win";
    static constexpr const char* CompleteAct3_1 = "Act_3_1_Win";
    static constexpr const char* CompleteAct3_2 = "Act_3_2_Win";
    static constexpr const char* CompleteAct3_3 = "Act_3_3_Win";
    static constexpr const char* CompleteAct3_4 = "Act_3_4_Win";
    static constexpr const char* DiscoverAllEndings = "All_Ending_Scenes_Shown";
    static constexpr const char* EconomyViewed = "Economy_Viewed_First_Time";
    static constexpr const char* BManRejected = "Reject_Rezaziradid_Bid";
    static constexpr const char* PaintingTrashed = "Trash_Painting";
    static constexpr const char* ZeroOriginality = "0_Originality_Painting";
    static constexpr const char* Clear3Min = "Clear_Painting_3_Minutes";
    static constexpr const char* TimeSpent15Min = "Time_Spent_15_Minutes";
    static constexpr const char* Sold10Paintings = "Sold_10";
    static constexpr const char* Sold50Paintings = "Sold_50";
    static constexpr const char* Sold100Paintings = "Sold_100";
    static constexpr const char* SprayCanUsed = "SprayCan_Used";
    static constexpr const char* SteadyPenUsed = "SteadyPen_Used";
    static constexpr const char* Click500SoundObjects = "Click_SoundObjects_500";
    static constexpr const char* Reject20Bids = "Reject_20";
    static constexpr const char* Earn9000OnPainting = "Painting_Sold_For_Over_9000";
    static constexpr const char* ReachEuphoria = "Reach_Act3EndSequence";
    static constexpr const char* FullColorPainting = "Painting_With_All_Colors";
    static constexpr const char* EmptyPainting = "Place_Empty_Painting";

    // Statistic identifiers.
    static constexpr const char* StatSold = "P_SOLD";
    static constexpr const char* StatClicks = "SOUND_CLICKS";
    static constexpr const char* StatBidRejects = "BID_REJECTIONS";

    // The reporter on the Player's object, or none.
    static SteamIntegration* OfPlayer();

    // The identifier of `achievement`; "" for None or a value outside the table.
    static std::string AchivementAsString(Achivement achievement);

    // --- the service's operations (no outside work on this platform) ---------------------
    bool SetUserAchievement(Achivement achievement);
    // pbAchieved = false.
    bool GetUserAchievement(Achivement achievement, bool& pbAchieved);
    // sold = 0.
    bool PaintingsSold(int32_t& sold);
    bool IncrementPaintingsSold();
    bool IncrementSoundClicks();
    bool IncrementRejections();
    void WriteScreenshot(const Texture2D& texture, bool flip);

    // --- the record of this run ----------------------------------------------------------
    // Achievements passed to SetUserAchievement, in order.
    const std::vector<Achivement>& Reported() const { return reported_; }
    bool WasReported(Achivement achievement) const;
    // Increments per statistic identifier (StatSold, StatClicks, StatBidRejects).
    const std::map<std::string, int32_t>& StatisticIncrements() const { return statistics_; }
    void ClearRecord();

private:
    std::vector<Achivement> reported_;
    std::map<std::string, int32_t> statistics_;
};

} // namespace bm
