#pragma once
// SpeechBubbleManager: the notification feed and the one factory of its cards. Each Create
// operation clones a template card (hidden when the manager starts), parents it to the feed,
// puts it at the front of `instances` and returns it; the caller starts the card's life:
//   auto* card = UISystem::instance()->speechManager->CreateTimedNotification("Fame", "...", 5, Type::Info, nullptr, true);
//   card->StartRoutine(card->PlaySequence(nullptr));      // lives 15 s: timed notices live 3x
//
// Every frame the feed lays the cards out newest first: sideways from the manager's origin in
// landscape, downwards inside `verticalTransform` when the device is held upright. A card the
// pointer rests on keeps its place and the cards after it stack on from there. A card ends by
// sending "OnBubbleLifeTimeEnd" upwards; the manager then drops and destroys it.

#include "engine/core/Behaviour.h"
#include "game/ui/BidInstance.h"
#include "game/ui/BillsInstance.h"
#include "game/ui/InformationInstance.h"

#include <functional>
#include <list>
#include <memory>
#include <string>

namespace bm {

class NotificationInstance;
class SpeechBubbleInstance;
struct Sprite;

class SpeechBubbleManager : public Behaviour {
public:
    using NotificationType = InformationInstance::NotificationType;

    Ref<SpeechBubbleInstance> speechBubblePrefab;
    Ref<InformationInstance> notificationPrefab;
    Ref<BidInstance> bidPrefab;
    Ref<BillsInstance> billsPrefab;
    // Gap between neighbouring cards, in UI units.
    float feedBubbleSpacing = 10.0f;
    // Holds the feed while the device is upright (a child of the manager's object).
    Ref<RectTransform> verticalTransform;
    // The sale announcement's title and text ({0} the painting's name, {1} the price).
    std::string transactionTitle = "Transaction";
    std::string transactionText = "{0} has sold for:\n{1}€";
    // Live cards, newest first.
    std::list<Ref<NotificationInstance>> instances;
    // False while the player paints at the easel: bubbles are not shown over the world.
    bool inWorld = true;
    float currentHeight = 0.0f;

    SpeechBubbleInstance* CreateTimedBubble(const std::string& author, const std::string& text, float duration, std::shared_ptr<Sprite> authorImage);
    // Lives three times `duration`.
    InformationInstance* CreateTimedNotification(const std::string& header, const std::string& content, float duration, NotificationType typeImage,
                                                 std::shared_ptr<Sprite> contextImage, bool isPortrait);
    // Indefinite, without an OK button.
    InformationInstance* CreateTutorialNotification(const std::string& header, const std::string& content, NotificationType typeImage,
                                                    std::shared_ptr<Sprite> contextImage);
    // OK runs `onCancel` (the card stays until its time is up or it is cancelled).
    InformationInstance* CreateActionableCancelableTimedNotification(const std::string& header, const std::string& content, float time,
                                                                     NotificationType typeImage, std::shared_ptr<Sprite> contextImage,
                                                                     std::function<void()> onCancel);
    // Indefinite with an OK button that runs `onCancel` (or, without one, closes the card).
    InformationInstance* CreateIndefiniteNotification(const std::string& header, const std::string& content, NotificationType typeImage,
                                                      std::shared_ptr<Sprite> contextImage, std::function<void()> onCancel);
    // Timed, with an OK button that closes it.
    InformationInstance* CreateCancelableTimedNotification(const std::string& header, const std::string& content, float duration,
                                                           NotificationType typeImage, std::shared_ptr<Sprite> contextImage);

    // A bid card that unfolds its words at once; lives exactly `duration`.
    BidInstance* CreateTimedBid(const std::string& header, const std::string& content, std::shared_ptr<Sprite> portrait,
                                std::shared_ptr<Texture> painting, bool isPortrait, float duration, int32_t bid, BidInstance::OnFinish onFinish);
    // Lives twice `duration`.
    BillsInstance* CreateTimedBills(const std::string& header, const std::string& balance, const std::string& moneyLeft, float duration,
                                    BillsInstance::NotificationType typeImage, std::shared_ptr<Sprite> contextImage);

    // Cancels every live card, in list order.
    void CancelAll();
    // Drops the card from the feed and destroys its object.
    void OnBubbleLifeTimeEnd(Ref<NotificationInstance> bubble);

    void Start() override;
    void Update() override;

private:
    // Puts a new card into the feed: active, parented to the manager, at the front.
    template <typename T> T* Adopt(T* card);
};

} // namespace bm
