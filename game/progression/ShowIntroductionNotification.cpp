/*
 * Schedules one timed introduction card on the day cycle. Start does the work once: it gives up
 * when the scene has a GameIntroductor or no day cycle, otherwise it queues a delayed event that
 * shows the card.
 */
#include "game/progression/ShowIntroductionNotification.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Sprite.h"
#include "game/progression/DayCycle.h"
#include "game/progression/GameIntroductor.h"
#include "game/progression/HintCard.h"

namespace bm {

void ShowIntroductionNotification::Start() {
    if (FindObjectOfType<GameIntroductor>()) {
        Log::Warning("ShowIntroductionNotification: the scene has the game's introduction; the short card is not shown");
        return;
    }
    DayCycle* day = DayCycle::instance();
    // Without a registered instance the scene is searched before giving up.
    if (!day) day = FindObjectOfType<DayCycle>();
    if (!day) {
        Log::Error("ShowIntroductionNotification: the scene has no day cycle; no introduction");
        return;
    }
    // The event fires later, when this component may be gone; the Ref is tested then, and a
    // destroyed component shows nothing.
    day->AddDelayedEvent([self = Ref<ShowIntroductionNotification>(this)](const DayCycleEvent::Context&) {
        if (self) HintCard::ShowTimed(self->header, self->text, CardSeconds, self->introductionSprite, true);
    }, TimeSpan::FromHoursMinutes(hoursUntilAppearance, 0));
}

BM_REGISTER_COMPONENT(ShowIntroductionNotification, Behaviour) {
    t.Field("introductionSprite", &ShowIntroductionNotification::introductionSprite);
    t.Field("hoursUntilAppearance", &ShowIntroductionNotification::hoursUntilAppearance);
    t.Field("header", &ShowIntroductionNotification::header);
    t.Field("text", &ShowIntroductionNotification::text);
}

} // namespace bm
