/*
 * Builds the feed's cards from templates and spaces them out each frame. The Create methods fill a
 * clone, directly or through the card type's own factory, and pass it to Adopt, which puts it at
 * the front of the shared `instances` list. Update walks that list to give the cards that are not
 * held their distance from the origin. A card leaves the list through OnBubbleLifeTimeEnd, which
 * it reaches by message name.
 */
#include "game/ui/SpeechBubbleManager.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/data/SceneLoader.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/SpeechBubbleInstance.h"

namespace bm {

BM_REGISTER_COMPONENT(SpeechBubbleManager, Behaviour) {
    t.Field("speechBubblePrefab", &SpeechBubbleManager::speechBubblePrefab);
    t.Field("notificationPrefab", &SpeechBubbleManager::notificationPrefab);
    t.Field("bidPrefab", &SpeechBubbleManager::bidPrefab);
    t.Field("billsPrefab", &SpeechBubbleManager::billsPrefab);
    t.Field("feedBubbleSpacing", &SpeechBubbleManager::feedBubbleSpacing);
    t.Field("verticalTransform", &SpeechBubbleManager::verticalTransform);
    t.Field("transactionTitle", &SpeechBubbleManager::transactionTitle, TranslateableAttribute{});
    t.Field("transactionText", &SpeechBubbleManager::transactionText, TranslateableAttribute{});
    t.Field("inWorld", &SpeechBubbleManager::inWorld);
    t.Message("CancelAll", &SpeechBubbleManager::CancelAll);
    // The name has to match the string a card passes to SendMessageUpwards; otherwise ended cards
    // would stay in the feed.
    t.Message("OnBubbleLifeTimeEnd", &SpeechBubbleManager::OnBubbleLifeTimeEnd);
}

void SpeechBubbleManager::Start() {
    if (SpeechBubbleInstance* b = speechBubblePrefab.Get()) b->gameObject()->SetActive(false);
    if (InformationInstance* n = notificationPrefab.Get()) n->gameObject()->SetActive(false);
    if (BidInstance* b = bidPrefab.Get()) b->gameObject()->SetActive(false);
    if (BillsInstance* b = billsPrefab.Get()) b->gameObject()->SetActive(false);
}

// Accepts null so that the Create methods can pass on a factory's result unchecked and return null
// to their caller. The template's body is in this file, so calls to it belong here too.
template <typename T> T* SpeechBubbleManager::Adopt(T* card) {
    if (!card) return nullptr;
    card->gameObject()->SetActive(true);
    card->transform()->SetParent(transform(), false);
    instances.push_front(Ref<NotificationInstance>(card));
    return card;
}

// Clones the template itself instead of going through a factory, and logs an error when there is
// none. `duration` is used as given.
SpeechBubbleInstance* SpeechBubbleManager::CreateTimedBubble(const std::string& author, const std::string& text, float duration,
                                                             std::shared_ptr<Sprite> authorImage) {
    SpeechBubbleInstance* templ = speechBubblePrefab.Get();
    if (!templ) {
        Log::Error("SpeechBubbleManager: no speech bubble template");
        return nullptr;
    }
    GameObject* clone = Instantiate(templ->gameObject());
    if (!clone) return nullptr;
    clone->SetActive(true);
    auto* bubble = clone->GetComponent<SpeechBubbleInstance>();
    bubble->SetText(author, text, std::move(authorImage));
    bubble->duration = duration;
    return Adopt(bubble);
}

// The card gets three times `duration`: 5 becomes 15. A missing template goes to the factory as
// null, and a null result comes back through Adopt.
InformationInstance* SpeechBubbleManager::CreateTimedNotification(const std::string& header, const std::string& content, float duration,
                                                                  NotificationType typeImage, std::shared_ptr<Sprite> contextImage, bool isPortrait) {
    InformationInstance* templ = notificationPrefab.Get();
    return Adopt(InformationInstance::Create(templ ? templ->gameObject() : nullptr, header, content, 3.0f * duration, typeImage,
                                             std::move(contextImage), isPortrait, false));
}

InformationInstance* SpeechBubbleManager::CreateTutorialNotification(const std::string& header, const std::string& content, NotificationType typeImage,
                                                                     std::shared_ptr<Sprite> contextImage) {
    InformationInstance* templ = notificationPrefab.Get();
    return Adopt(InformationInstance::CreateIndefinite(templ ? templ->gameObject() : nullptr, header, content, typeImage, std::move(contextImage)));
}

InformationInstance* SpeechBubbleManager::CreateActionableCancelableTimedNotification(const std::string& header, const std::string& content, float time,
                                                                                      NotificationType typeImage, std::shared_ptr<Sprite> contextImage,
                                                                                      std::function<void()> onCancel) {
    InformationInstance* templ = notificationPrefab.Get();
    return Adopt(InformationInstance::CreateCancelable(templ ? templ->gameObject() : nullptr, header, content, time, typeImage, std::move(contextImage),
                                                       true, std::move(onCancel)));
}

InformationInstance* SpeechBubbleManager::CreateIndefiniteNotification(const std::string& header, const std::string& content, NotificationType typeImage,
                                                                       std::shared_ptr<Sprite> contextImage, std::function<void()> onCancel) {
    InformationInstance* templ = notificationPrefab.Get();
    return Adopt(InformationInstance::CreateIndefinite(templ ? templ->gameObject() : nullptr, header, content, typeImage, std::move(contextImage), true,
                                                       std::move(onCancel)));
}

// Takes `duration` unscaled, so 5 stays 5 where CreateTimedNotification would make it 15.
InformationInstance* SpeechBubbleManager::CreateCancelableTimedNotification(const std::string& header, const std::string& content, float duration,
                                                                            NotificationType typeImage, std::shared_ptr<Sprite> contextImage) {
    InformationInstance* templ = notificationPrefab.Get();
    return Adopt(InformationInstance::Create(templ ? templ->gameObject() : nullptr, header, content, duration, typeImage, std::move(contextImage), true,
                                             true));
}

BidInstance* SpeechBubbleManager::CreateTimedBid(const std::string& header, const std::string& content, std::shared_ptr<Sprite> portrait,
                                                 std::shared_ptr<Texture> painting, bool isPortrait, float duration, int32_t bid,
                                                 BidInstance::OnFinish onFinish) {
    BidInstance* templ = bidPrefab.Get();
    BidInstance* card = BidInstance::Create(templ ? templ->gameObject() : nullptr, header, content, std::move(portrait), std::move(painting), isPortrait,
                                            duration, bid, std::move(onFinish));
    // Set before Adopt, so the card enters the feed with it already on.
    if (card) card->autoExpand = true;
    return Adopt(card);
}

// Doubles `duration` before handing it on: 5 becomes 10.
BillsInstance* SpeechBubbleManager::CreateTimedBills(const std::string& header, const std::string& balance, const std::string& moneyLeft, float duration,
                                                     BillsInstance::NotificationType typeImage, std::shared_ptr<Sprite> contextImage) {
    BillsInstance* templ = billsPrefab.Get();
    return Adopt(BillsInstance::Create(templ ? templ->gameObject() : nullptr, header, balance, moneyLeft, 2.0f * duration, typeImage,
                                       std::move(contextImage), false));
}

// Walks a copy of the list, so a card that ended during its Cancel and left `instances` could not
// invalidate the loop. The cards are not removed here; each leaves when it reports its end.
void SpeechBubbleManager::CancelAll() {
    for (const Ref<NotificationInstance>& card : std::list<Ref<NotificationInstance>>(instances))
        if (NotificationInstance* c = card.Get()) c->Cancel();
}

void SpeechBubbleManager::OnBubbleLifeTimeEnd(Ref<NotificationInstance> card) {
    NotificationInstance* bubble = card.Get();
    if (!bubble) return;
    // Also sweeps out references that have gone empty, which Update and CancelAll merely skip. The
    // card leaves the list before its object is destroyed.
    instances.remove_if([bubble](const Ref<NotificationInstance>& r) { return r.Get() == bubble || !r; });
    Object::Destroy(bubble->gameObject());
}

// Reparents first where the orientation calls for it, then spaces the cards along one axis.
// Without a verticalTransform the parents stay as they are, but the spacing still follows the
// orientation.
void SpeechBubbleManager::Update() {
    const bool upright = NotificationInstance::IsPortraitProper();
    // Back in landscape the container is emptied: each SetParent takes out child 0, so the count
    // falls until the loop ends.
    if (RectTransform* vertical = verticalTransform.Get()) {
        if (upright) {
            // Repeated every frame because Adopt parents new cards to the manager; the parent test
            // skips those already moved.
            for (const Ref<NotificationInstance>& card : instances)
                if (NotificationInstance* c = card.Get(); c && c->transform()->parent() != vertical) c->transform()->SetParent(vertical, false);
        } else {
            while (vertical->childCount() > 0) vertical->GetChild(0)->SetParent(transform(), false);
        }
    }
    float offset = 0.0f;
    for (const Ref<NotificationInstance>& card : instances) {
        NotificationInstance* c = card.Get();
        if (!c) continue;
        float extent = upright ? c->height() : c->width();
        if (!c->IsBeingHeld) {
            // Targets are negative distances. With widths 100 and 80 and spacing 10, the cards get
            // 0 and -110, and the next would get -200.
            c->feedDisplayTargetX = -offset;
            offset += extent + feedBubbleSpacing;
        } else {
            // A held card keeps its target, and counting restarts from it: target -110 and extent
            // 80 give 80 + 110 + 10 = 200, so the next card lands at -200.
            offset = extent - c->feedDisplayTargetX + feedBubbleSpacing;
        }
    }
}

} // namespace bm
