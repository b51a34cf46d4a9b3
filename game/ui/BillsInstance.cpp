/*
 * Fills a card with a day's costs and the money left, then runs its timed life in the feed. Create
 * clones a template and hands it to Setup; PlaySequence then steps once a frame, scaling the
 * bubble up, holding it and scaling it down. Cancel only raises the flag that this loop tests, so
 * a cancelled card leaves through InterruptedClose while an expired one reports upwards. Setup has
 * to come before PlaySequence, because it sets the duration the loop runs against.
 */
#include "game/ui/BillsInstance.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/data/SceneLoader.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/ui/InformationInstance.h"

#include <algorithm>

namespace bm {

using BillsNotificationType = BillsInstance::NotificationType;
BM_REGISTER_ENUM(BillsNotificationType,
                 {{"Info", BillsNotificationType::Info}, {"Warning", BillsNotificationType::Warning}, {"Critical", BillsNotificationType::Critical}});

BM_REGISTER_COMPONENT(BillsInstance, NotificationInstance) {
    t.Field("notificationTypeImage", &BillsInstance::notificationTypeImage);
    t.Field("contentContextImage", &BillsInstance::contentContextImage);
    t.Field("header", &BillsInstance::header);
    t.Field("balanceText", &BillsInstance::balanceText);
    t.Field("moneyLeftText", &BillsInstance::moneyLeftText);
}

BillsInstance* BillsInstance::Create(const GameObject* templ, const std::string& headerText, const std::string& balance, const std::string& moneyLeft,
                                     float lifetime, NotificationType type, std::shared_ptr<Sprite> contextImage, bool cancelable) {
    if (!templ) {
        Log::Error("BillsInstance: no template card");
        return nullptr;
    }
    GameObject* clone = Instantiate(templ);
    if (!clone) return nullptr;
    clone->SetActive(true);
    auto* card = clone->GetComponent<BillsInstance>();
    if (!card) {
        Log::Error("BillsInstance: template \"{}\" has no BillsInstance", templ->name);
        // A clone without the component is destroyed, so a wrong template leaves no stray object
        // behind.
        Object::Destroy(clone);
        return nullptr;
    }
    card->Setup(headerText, balance, moneyLeft, type, std::move(contextImage), lifetime, cancelable);
    return card;
}

// The type is cast to InformationInstance's enum by number, so the two enums must keep matching
// values.
void BillsInstance::Setup(const std::string& headerText, const std::string& balance, const std::string& moneyLeft, NotificationType type,
                          std::shared_ptr<Sprite> contextImage, float lifetime, bool) {
    if (Text* h = header.Get()) h->text = headerText;
    if (Text* b = balanceText.Get()) b->text = balance;
    if (Text* m = moneyLeftText.Get()) m->text = moneyLeft;
    duration = lifetime;
    // The same three icons as the information card.
    if (Image* icon = notificationTypeImage.Get()) icon->sprite = InformationInstance::TypeSprite(static_cast<InformationInstance::NotificationType>(type));
    if (Image* picture = contentContextImage.Get()) {
        // The null test has to come before the move below, which empties contextImage; without a
        // picture the whole object is hidden.
        picture->gameObject()->SetActive(contextImage != nullptr);
        picture->sprite = std::move(contextImage);
    }
}

Routine BillsInstance::PlaySequence(Transform*) {
    canceled = false;
    const double start = Time::time;
    for (;;) {
        const float elapsed = static_cast<float>(Time::time - start);
        if (canceled || !(elapsed < duration)) break;
        const float opening = std::clamp(PhaseFraction(elapsed, popupTime), 0.0f, 1.0f);
        // Falls from 1 to 0 over the last popupTime seconds: with duration 16 and popupTime 0.5,
        // elapsed 15.75 gives 1 - 0.25 / 0.5 = 0.5. A popupTime of zero or less skips the
        // division.
        const float closing = popupTime <= 0.0f ? 1.0f : 1.0f - std::clamp((elapsed - duration + popupTime) / popupTime, 0.0f, 1.0f);
        const float s = popupCurve.Evaluate(opening * closing);
        if (RectTransform* bubble = popupBubble.Get()) bubble->localScale = {s, s, 1.0f};
        TickNotificationPosition(PhaseFraction(elapsed, duration - 2.0f * popupTime));
        co_await NextFrame{};
    }
    if (canceled) co_await InterruptedClose();
    else SendMessageUpwards("OnBubbleLifeTimeEnd", Ref<NotificationInstance>(this));
}

} // namespace bm
