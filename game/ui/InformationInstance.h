#pragma once
// InformationInstance: the information notice of the feed: a header, a type icon, an optional
// picture and an OK button in the bubble, and the body text in the expansion box, which grows
// with the text. Timed cards close themselves after `duration`; indefinite cards stay until
// they are cancelled; cancelable cards show the OK button, which closes the card or, when the
// card has an `onClose` action, runs that instead.
//
// The feed's factory (SpeechBubbleManager) makes these through the static Create operations,
// each of which clones a template card; the caller then starts the card's life:
//   auto* card = InformationInstance::Create(templ, "Sold!", "...", 6, InformationInstance::NotificationType::Info, sprite, true, false);
//   card->StartRoutine(card->PlaySequence(nullptr));

#include "game/ui/NotificationInstance.h"

#include <functional>
#include <memory>
#include <string>

namespace bm {

class Image;
class Text;
struct Sprite;

class InformationInstance : public NotificationInstance {
public:
    enum class NotificationType { Info = 0, Warning = 1, Critical = 2 };

    Ref<Image> notificationTypeImage;
    Ref<Image> contentContextImage;
    // An arrow that invites the player to unfold the card.
    Ref<RectTransform> hintArrow;
    Ref<Text> header;
    Ref<Text> content;
    // Shown only on cancelable cards.
    Ref<Button> okButton;
    bool cancelable = false;
    // Stays open until cancelled.
    bool indefinite = false;
    // Height of the expansion box beyond its text, in UI units.
    float baseHeight = 100.0f;
    // The smallest expansion box height: the bubble's height when the card was set up.
    float minHeight = 0.0f;
    // Run by the OK button instead of closing the card.
    std::function<void()> onClose;
    // The card has been told to close early.
    bool canceled = false;
    // Free the picture's texture when the card is destroyed (a picture made for this card alone).
    bool killTextureOnLifetimeEnd = false;

    // The sprite of a type's icon ("UI/TooltipImage", "UI/AlertImage", "UI/NotificationImage").
    static std::shared_ptr<Sprite> TypeSprite(NotificationType type);

    // Each clones `templ` (an object with an InformationInstance), sets the clone up and returns
    // it, active; null if the template has no card.
    static InformationInstance* Create(const GameObject* templ, const std::string& header, const std::string& content, float duration,
                                       NotificationType type, std::shared_ptr<Sprite> contextImage, bool isPortrait, bool cancelable);
    static InformationInstance* CreateIndefinite(const GameObject* templ, const std::string& header, const std::string& content, NotificationType type,
                                                 std::shared_ptr<Sprite> contextImage, bool cancelable, std::function<void()> onCancel);
    static InformationInstance* CreateCancelable(const GameObject* templ, const std::string& header, const std::string& content, float duration,
                                                 NotificationType type, std::shared_ptr<Sprite> contextImage, bool cancelable,
                                                 std::function<void()> onCancel);
    static InformationInstance* CreateIndefinite(const GameObject* templ, const std::string& header, const std::string& content, NotificationType type,
                                                 std::shared_ptr<Sprite> contextImage);

    void Setup(const std::string& header, const std::string& content, NotificationType type, std::shared_ptr<Sprite> contextImage, bool isPortrait,
               float duration, bool cancelable);
    // Shows the hint arrow (unfolding the card hides it again).
    void Hint();
    // The running sequence closes the card on its next step.
    void Cancel() override;
    Routine PlaySequence(Transform* followPoint) override;
    // Marks the picture's texture to be freed with the card, then plays the card's life.
    Routine PlaySequenceThenDestroyTexture(Transform* followPoint);

    // The expansion box keeps its width and takes the height of the text plus `baseHeight`.
    void Update() override;
    void OnDestroy() override;

private:
    static InformationInstance* CloneCard(const GameObject* templ);
};

} // namespace bm
