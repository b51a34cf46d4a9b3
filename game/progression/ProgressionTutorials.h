#pragma once
// ProgressionTutorials: the one-shot hints of the whole game, a singleton copied from the
// template "Singleton/ProgressionTutorials". Each hint shows its card once, the first time
// the player's fame reaches its threshold in a scene it allows; its fired state lives in
// its `hintData`, which the saved game captures (HintData) and a continued game restores
// (SetHints). A new story game clears it (Clear). Endless games never show these hints.
//
//   ProgressionTutorials::Instance()->Clear();               // New game
//   for (SingleFireNotification* h : Instance()->HintData()) record.Hints->push_back(*h);  // saving
//   Instance()->SetHints(*record.Hints);                      // continuing

#include "game/common/MonoSingleton.h"
#include "game/common/ResourceSingleton.h"
#include "game/progression/ProgressionHintDefinition.h"

#include "engine/core/Event.h"

#include <vector>

namespace bm {

class ProgressionTutorials : public MonoSingleton<ProgressionTutorials> {
public:
    static constexpr ResourceSingletonAttribute resourceSingleton{.Path = "", .order = 1};

    // Editor-set, in the order they are checked.
    std::vector<ProgressionHintDefinition> Hints;

    // Every hint not fired.
    void Clear();
    // The records of Hints, in order (pointers into Hints, valid until Hints changes).
    std::vector<SingleFireNotification*> HintData();
    // Takes the fired state of every definition from the saved record with its guid; a
    // definition without one (a hint newer than the save) is kept, not fired. Saved records
    // naming no definition are ignored.
    void SetHints(const std::vector<SingleFireNotification>& hints);
    // Shows, in order, every hint not fired whose threshold the highest fame among its
    // factions has reached and whose acts allow the active scene; marks each fired. Nothing
    // in endless mode.
    void CheckFame();

    // Card time of a hint: characters of its text x 0.13 + 3 seconds.
    static float CardDuration(const std::string& text);

    // A definition without a guid gets a fresh one (with a warning: its state cannot be matched
    // to a save of another run).
    void Awake() override;
    // Listen to the Player's fame while enabled.
    void OnEnable() override;
    void OnDisable() override;

private:
    ListenerId fameListener_ = 0;
};

} // namespace bm
