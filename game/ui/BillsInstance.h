#pragma once
// BillsInstance: the bills card of the notification feed: the day's costs and the money left
// once the bills have settled the balance. It has no answers: it opens, stays for its
// duration (or until cancelled) and closes. Made by SpeechBubbleManager::CreateTimedBills:
//
//   auto* card = speech->CreateTimedBills("Economy", "-35", "265", 8, BillsInstance::NotificationType::Info, icon);
//   card->StartRoutine(card->PlaySequence(nullptr));     // lives 16 s: the factory doubles it

#include "game/ui/NotificationInstance.h"

#include <memory>
#include <string>

namespace bm {

class Image;
class Text;
struct Sprite;

class BillsInstance : public NotificationInstance {
public:
    enum class NotificationType { Info = 0, Warning = 1, Critical = 2 };

    Ref<Image> notificationTypeImage;
    Ref<Image> contentContextImage;
    Ref<Text> header;
    Ref<Text> balanceText;
    Ref<Text> moneyLeftText;
    bool canceled = false;

    // Clones `templ` (an object with a BillsInstance) and sets it up; null without one.
    // `cancelable` is not used.
    static BillsInstance* Create(const GameObject* templ, const std::string& header, const std::string& balance, const std::string& moneyLeft,
                                 float duration, NotificationType type, std::shared_ptr<Sprite> contextImage, bool cancelable);
    void Setup(const std::string& header, const std::string& balance, const std::string& moneyLeft, NotificationType type,
               std::shared_ptr<Sprite> contextImage, float duration, bool cancelable);

    Routine PlaySequence(Transform* followPoint) override;
    void Cancel() override { canceled = true; }
};

} // namespace bm
