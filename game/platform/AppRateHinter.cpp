/*
 * Counts paintings towards a growing threshold and packs the count and the "already hinted" mark
 * into one stored integer. IncrementPaintingsMade drives the flow, CheckFireHint guards the event,
 * and OpenMarket is the action left to whoever shows the hint.
 */
#include "game/platform/AppRateHinter.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/data/Prefs.h"
#include "engine/platform/Device.h"

namespace bm {

BM_REGISTER_COMPONENT(AppRateHinter, Behaviour) {
    t.Field("hintThreshold", &AppRateHinter::hintThreshold);
    t.Field("hintThresholdIncrement", &AppRateHinter::hintThresholdIncrement);
    t.Field("notificationSprite", &AppRateHinter::notificationSprite);
    t.Field("rateAppTitle", &AppRateHinter::rateAppTitle, TranslateableAttribute{});
    t.Field("rateAppText", &AppRateHinter::rateAppText, TranslateableAttribute{});
    t.Field("marketUrl", &AppRateHinter::marketUrl);
}

void AppRateHinter::Awake() { instance_ = this; }

void AppRateHinter::OnDestroy() {
    // A newer hinter may have taken over the instance; it is cleared only while it still points
    // here, so the newer one stays reachable.
    if (instance_.Get() == this) instance_.Reset();
}

void AppRateHinter::IncrementPaintingsMade() {
    ++paintingsMadeCounter;
    const int32_t stored = Prefs::GetInt(HintPref, 0);
    // The sign bit and the lower 31 bits are kept apart: with the hint already given and 2
    // paintings made, the stored value is INT32_MIN | 2, still negative.
    Prefs::SetInt(HintPref, (stored & HintBit) | (paintingsMadeCounter & ~HintBit));
    if (paintingsMadeCounter < hintThreshold) return;
    // With the defaults the third call gets here and raises the threshold to 5, so the next
    // crossing comes at the eighth painting of the run.
    paintingsMadeCounter = 0;
    hintThreshold += hintThresholdIncrement;
    CheckFireHint();
}

void AppRateHinter::CheckFireHint() {
    const int32_t stored = Prefs::GetInt(HintPref, 0);
    if (stored & HintBit) return;
    // The mark is stored before the listeners run, so a listener that leads back here finds it set
    // and the hint is not raised twice.
    Prefs::SetInt(HintPref, stored | HintBit);
    onHint.Invoke(*this);
}

void AppRateHinter::OpenMarket() {
    Log::Info("Open Market URL");
    if (!marketUrl.empty()) Device::OpenURL(marketUrl);
}

} // namespace bm
