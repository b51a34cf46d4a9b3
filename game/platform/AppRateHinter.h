#pragma once
// AppRateHinter: invites the player, once per installation, to rate the game, after every
// few paintings bought by customers.
//
// IncrementPaintingsMade() (a sale): the counter grows; the preference HintPref is written as
// the counter with the stored value's sign bit (HintBit) kept. Below hintThreshold nothing
// else happens. At it, the counter returns to 0, the threshold grows by
// hintThresholdIncrement (3, 5, 7, ... within a run) and CheckFireHint() runs: if the stored
// value has no sign bit yet, the bit is set and onHint is raised — once per installation.
// The counter is written but never read back: each run counts from 0.
//
// The card that shows the hint (rateAppTitle, rateAppText, notificationSprite, time 40, type
// Info, expanding, cancelable) listens to onHint and calls OpenMarket as its action.

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Sprite.h"

#include <cstdint>
#include <memory>
#include <string>

namespace bm {

class AppRateHinter : public Behaviour {
public:
    static constexpr const char* HintPref = "AppRate";
    static constexpr int32_t HintBit = INT32_MIN;

    static AppRateHinter* Instance() { return instance_.Get(); }

    int32_t hintThreshold = 3;
    int32_t hintThresholdIncrement = 2;
    int32_t paintingsMadeCounter = 0;
    std::shared_ptr<Sprite> notificationSprite;
    std::string rateAppTitle = "Rate App";
    std::string rateAppText = "Would you like to rate this app?";
    std::string marketUrl; // the game's page in the app store (a setting)

    // Raised when the hint is to be shown, with the hinter.
    Event<AppRateHinter&> onHint;

    void Awake() override;
    void OnDestroy() override;

    void IncrementPaintingsMade();
    void CheckFireHint();
    // The hint's action: logs "Open Market URL" and opens marketUrl.
    void OpenMarket();

private:
    static inline Ref<AppRateHinter> instance_;
};

} // namespace bm
