/*
 * Builds information cards from a template and runs their life in the feed. The factories share
 * CloneCard and Setup and differ in lifetime, OK button and close callback; the caller then starts
 * PlaySequence, which animates the bubble each frame until time runs out or canceled is set.
 * Buttons and Cancel never close the card directly but work through that flag or through onClose.
 * Meanwhile Update keeps the expansion box as tall as the text needs.
 */
#include "game/ui/InformationInstance.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/data/SceneLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace bm {

using InformationNotificationType = InformationInstance::NotificationType;
BM_REGISTER_ENUM(InformationNotificationType, {{"Info", InformationNotificationType::Info},
                                               {"Warning", InformationNotificationType::Warning},
                                               {"Critical", InformationNotificationType::Critical}});

BM_REGISTER_COMPONENT(InformationInstance, NotificationInstance) {
    t.Field("notificationTypeImage", &InformationInstance::notificationTypeImage);
    t.Field("contentContextImage", &InformationInstance::contentContextImage);
    t.Field("hintArrow", &InformationInstance::hintArrow);
    t.Field("header", &InformationInstance::header);
    t.Field("content", &InformationInstance::content);
    t.Field("okButton", &InformationInstance::okButton);
    t.Field("cancelable", &InformationInstance::cancelable);
    t.Field("indefinite", &InformationInstance::indefinite);
    t.Field("baseHeight", &InformationInstance::baseHeight);
}

namespace {

// A landscape painting hangs turned by -90 degrees about its z axis; a card turns its picture
// back by the inverse of that turn.
const glm::quat kInformationPictureTurnBack = Transform::EulerToQuat({0.0f, 0.0f, 90.0f});

} // namespace

// BillsInstance uses these icons too. A value outside the three named ones gives null.
std::shared_ptr<Sprite> InformationInstance::TypeSprite(NotificationType type) {
    switch (type) {
    case NotificationType::Info: return Sprite::Load("UI/TooltipImage");
    case NotificationType::Warning: return Sprite::Load("UI/AlertImage");
    case NotificationType::Critical: return Sprite::Load("UI/NotificationImage");
    }
    return nullptr;
}

// Returns null without a template, when cloning fails, or when the clone lacks the component; in
// that last case the clone is destroyed and the final return passes on the null card. Each factory
// tests for this before Setup.
InformationInstance* InformationInstance::CloneCard(const GameObject* templ) {
    if (!templ) {
        Log::Error("InformationInstance: no template card");
        return nullptr;
    }
    GameObject* clone = Instantiate(templ);
    if (!clone) return nullptr;
    clone->SetActive(true);
    auto* card = clone->GetComponent<InformationInstance>();
    if (!card) {
        Log::Error("InformationInstance: template \"{}\" has no InformationInstance", templ->name);
        Object::Destroy(clone);
    }
    return card;
}

InformationInstance* InformationInstance::Create(const GameObject* templ, const std::string& header, const std::string& content, float duration,
                                                 NotificationType type, std::shared_ptr<Sprite> contextImage, bool isPortrait, bool cancelable) {
    InformationInstance* card = CloneCard(templ);
    if (!card) return nullptr;
    card->Setup(header, content, type, std::move(contextImage), isPortrait, duration, cancelable);
    // A plain timed card starts without its arrow until Hint shows it; the other factories leave
    // the arrow as the template has it.
    if (RectTransform* arrow = card->hintArrow.Get()) arrow->gameObject()->SetActive(false);
    return card;
}

InformationInstance* InformationInstance::CreateIndefinite(const GameObject* templ, const std::string& header, const std::string& content,
                                                           NotificationType type, std::shared_ptr<Sprite> contextImage, bool cancelable,
                                                           std::function<void()> onCancel) {
    InformationInstance* card = CloneCard(templ);
    if (!card) return nullptr;
    // The lifetime of 1 does not end the card, because PlaySequence ignores the duration once
    // indefinite is set; it still goes into the position tick.
    card->Setup(header, content, type, std::move(contextImage), true, 1.0f, cancelable);
    card->indefinite = true;
    // A non-empty callback takes over the OK button: it runs in place of the cancel, so it must
    // call Cancel itself if the card is to close. With an empty one, OK cancels the card.
    card->onClose = std::move(onCancel);
    return card;
}

InformationInstance* InformationInstance::CreateCancelable(const GameObject* templ, const std::string& header, const std::string& content,
                                                           float duration, NotificationType type, std::shared_ptr<Sprite> contextImage,
                                                           bool cancelable, std::function<void()> onCancel) {
    InformationInstance* card = CloneCard(templ);
    if (!card) return nullptr;
    card->Setup(header, content, type, std::move(contextImage), true, duration, cancelable);
    card->onClose = std::move(onCancel);
    return card;
}

InformationInstance* InformationInstance::CreateIndefinite(const GameObject* templ, const std::string& header, const std::string& content,
                                                           NotificationType type, std::shared_ptr<Sprite> contextImage) {
    InformationInstance* card = CloneCard(templ);
    if (!card) return nullptr;
    // Not cancelable, so the OK button is hidden and the card stays until something calls Cancel.
    card->Setup(header, content, type, std::move(contextImage), true, 1.0f, false);
    card->indefinite = true;
    return card;
}

void InformationInstance::Setup(const std::string& headerText, const std::string& contentText, NotificationType type,
                                std::shared_ptr<Sprite> contextImage, bool isPortrait, float lifetime, bool isCancelable) {
    // The bubble's height at set-up becomes the floor that Update applies to the expansion box.
    if (RectTransform* bubble = popupBubble.Get()) minHeight = bubble->size().y;
    cancelable = isCancelable;
    if (Text* h = header.Get()) h->text = headerText;
    if (Text* c = content.Get()) c->text = contentText;
    duration = lifetime;
    if (Image* icon = notificationTypeImage.Get()) icon->sprite = TypeSprite(type);
    if (Image* picture = contentContextImage.Get()) {
        Transform* pt = picture->transform();
        // A card without a picture leaves its frame empty rather than showing a blank plate.
        picture->gameObject()->SetActive(contextImage != nullptr);
        if (contextImage) {
            float w = contextImage->width(), h = contextImage->height();
            // Stretches the longer side and keeps the shorter at 1: a 200 x 100 picture gets (2,
            // 1), a 100 x 200 one (1, 2). A zero width falls back to 1 to avoid dividing by it.
            pt->localScale = w > h ? glm::vec3(w / h, 1.0f, 1.0f) : glm::vec3(1.0f, w > 0.0f ? h / w : 1.0f, 1.0f);
        }
        pt->localRotation = isPortrait ? glm::quat(1.0f, 0.0f, 0.0f, 0.0f) : kInformationPictureTurnBack;
        // Moved last, because the null test and the size above still need contextImage.
        picture->sprite = std::move(contextImage);
    }
    if (Button* ok = okButton.Get()) ok->gameObject()->SetActive(cancelable);
    // Once the player has unfolded the card the hint has served its purpose, so expanding hides
    // the arrow.
    onExpand.Add(
        [this] {
            if (RectTransform* arrow = hintArrow.Get()) arrow->gameObject()->SetActive(false);
        },
        this);
}

void InformationInstance::Hint() {
    if (RectTransform* arrow = hintArrow.Get()) arrow->gameObject()->SetActive(true);
}

// Only raises the flag; a running PlaySequence sees it on its next step and then does the closing.
void InformationInstance::Cancel() { canceled = true; }

// Meant to run once per card: each run adds its listeners again, so a second run would make one OK
// click call onClose twice. It also clears canceled, so a Cancel made before the start has no
// effect.
Routine InformationInstance::PlaySequence(Transform*) {
    canceled = false;
    if (cancelable) {
        if (Button* ok = okButton.Get())
            ok->onClick.AddListener(
                [this] {
                    if (onClose) onClose();
                    else canceled = true;
                },
                this);
        if (RectTransform* bubble = popupBubble.Get()) {
            EventTrigger* trigger = EventTrigger::GetOrAdd(bubble->gameObject());
            // Records whether the pointer is over the bubble. This does not pause the lifetime,
            // which is measured from the clock alone.
            trigger->AddListener(EventTriggerType::PointerEnter, [this](BaseEventData&) { IsBeingHeld = true; }, this);
            trigger->AddListener(EventTriggerType::PointerExit, [this](BaseEventData&) { IsBeingHeld = false; }, this);
        }
    }
    const double start = Time::time;
    for (;;) {
        // Subtracted as doubles and narrowed afterwards, so short intervals stay precise even when
        // the clock has grown large.
        float elapsed = static_cast<float>(Time::time - start);
        if (canceled || !(indefinite || elapsed < duration)) break;
        float opening = std::clamp(PhaseFraction(elapsed, popupTime), 0.0f, 1.0f);
        // Drops from 1 to 0 in the last popupTime seconds: with duration 10 and popupTime 0.5,
        // elapsed 9.75 gives 0.5. An indefinite card keeps 1, and so does a popupTime of zero or
        // less, which could not be divided by.
        float closing = indefinite || popupTime <= 0.0f ? 1.0f : 1.0f - std::clamp((elapsed - duration + popupTime) / popupTime, 0.0f, 1.0f);
        float s = popupCurve.Evaluate(opening * closing);
        if (RectTransform* bubble = popupBubble.Get()) bubble->localScale = {s, s, 1.0f};
        TickNotificationPosition(PhaseFraction(elapsed, duration - 2.0f * popupTime));
        co_await NextFrame{};
    }
    // An expired card has already shrunk in the loop and only has to report upwards; a cancelled
    // one may still be at full size and closes through InterruptedClose.
    if (canceled) co_await InterruptedClose();
    else SendMessageUpwards("OnBubbleLifeTimeEnd", Ref<NotificationInstance>(this));
}

Routine InformationInstance::PlaySequenceThenDestroyTexture(Transform* followPoint) {
    // Set before the wait, so a card destroyed in mid-sequence also drops its picture in
    // OnDestroy.
    killTextureOnLifetimeEnd = true;
    co_await PlaySequence(followPoint);
}

void InformationInstance::Update() {
    RectTransform* box = expansionBox.Get();
    Text* text = content.Get();
    if (!box || !text) return;
    // Axis 1 is the height: with baseHeight 100 and minHeight 120, text 60 high gives 160, while
    // text 10 high gives 120. Running every frame lets the box follow later changes to the text.
    box->SetSizeWithCurrentAnchors(1, std::max(minHeight, baseHeight + text->preferredHeight()));
}

void InformationInstance::OnDestroy() {
    if (!killTextureOnLifetimeEnd) return;
    Image* picture = contentContextImage.Get();
    // The card drops its hold; the texture goes with its last reference.
    if (picture) picture->sprite.reset();
}

} // namespace bm
