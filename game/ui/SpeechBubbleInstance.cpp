/*
 * Fills a bubble's widgets and runs its timed life as a coroutine. SetText and SetPainting supply
 * the content, while PlaySequence scales both bubbles each frame from the time elapsed since
 * startTime. Cancel only moves startTime back, which the running loop picks up on its next pass.
 * When the time is up, a message sent up the hierarchy reports the end of the card.
 */
#include "game/ui/SpeechBubbleInstance.h"

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace bm {

BM_REGISTER_COMPONENT(SpeechBubbleInstance, NotificationInstance) {
    t.Field("worldBubble", &SpeechBubbleInstance::worldBubble);
    t.Field("authorFields", &SpeechBubbleInstance::authorFields);
    t.Field("contentBoxes", &SpeechBubbleInstance::contentBoxes);
    t.Field("paintingImage", &SpeechBubbleInstance::paintingImage);
    t.Field("landscapeImage", &SpeechBubbleInstance::landscapeImage);
    t.Field("circlePaintingImage", &SpeechBubbleInstance::circlePaintingImage);
    t.Field("authorImage", &SpeechBubbleInstance::authorImage);
    t.Field("inWorld", &SpeechBubbleInstance::inWorld);
}

namespace {

void SpeechBubbleShow(Component* c, bool show) {
    if (c) c->gameObject()->SetActive(show);
}

// Switches the object around the picture, so what frames it shows or hides as well.
void SpeechBubbleShowParent(Component* c, bool show) {
    if (!c) return;
    if (GameObject* parent = c->gameObject()->ParentObject()) parent->SetActive(show);
}

} // namespace

void SpeechBubbleInstance::Awake() {
    NotificationInstance::Awake();
    // Opposite to inWorld, so the first pass of PlaySequence sees a change and hides the world
    // bubble, unless inWorld is changed before then.
    inWorldLast = !inWorld;
}

void SpeechBubbleInstance::SetText(const std::string& author, const std::string& text, std::shared_ptr<Sprite> authorSprite) {
    for (const Ref<Text>& field : authorFields)
        if (Text* t = field.Get()) t->text = author;
    for (const Ref<Text>& box : contentBoxes)
        if (Text* t = box.Get()) t->text = text;
    if (Image* portrait = authorImage.Get()) portrait->sprite = std::move(authorSprite);
}

void SpeechBubbleInstance::SetPainting(std::shared_ptr<Texture> texture, bool isPortrait) {
    RawImage* thumb = circlePaintingImage.Get();
    if (thumb) {
        // Copied, not moved: the frame below still needs the texture.
        thumb->texture = texture;
        SpeechBubbleShow(thumb, true);
        // Portrait gets the identity rotation, which undoes the quarter turn of an earlier
        // landscape painting.
        thumb->transform()->localRotation = isPortrait ? glm::quat(1.0f, 0.0f, 0.0f, 0.0f) : Transform::EulerToQuat({0.0f, 0.0f, 90.0f});
    }
    RawImage* frame = isPortrait ? paintingImage.Get() : landscapeImage.Get();
    if (frame) frame->texture = std::move(texture);
    SpeechBubbleShowParent(paintingImage.Get(), isPortrait);
    SpeechBubbleShowParent(landscapeImage.Get(), !isPortrait);
}

Routine SpeechBubbleInstance::PlaySequence(Transform*) {
    startTime = static_cast<float>(Time::time);
    for (;;) {
        float elapsed = static_cast<float>(Time::time) - startTime;
        if (elapsed >= duration) break;
        float a = std::clamp(PhaseFraction(elapsed, popupTime), 0.0f, 1.0f);
        // Stays 1 until the last popupTime seconds, then falls to 0. With duration 5 and popupTime
        // 0.5, elapsed 4.75 gives 1 - 0.25 / 0.5 = 0.5.
        float b = popupTime <= 0.0f ? 1.0f : 1.0f - std::clamp((elapsed - duration + popupTime) / popupTime, 0.0f, 1.0f);
        float delta = popupCurve.Evaluate(a * b);
        if (inWorld != inWorldLast) {
            SpeechBubbleShow(worldBubble.Get(), false);
            inWorldLast = inWorld;
        }
        if (RectTransform* world = worldBubble.Get()) world->localScale = {delta, delta, 1.0f};
        if (RectTransform* bubble = popupBubble.Get()) bubble->localScale = {delta, delta, 1.0f};
        TickNotificationPosition(PhaseFraction(elapsed, duration - 2.0f * popupTime));
        co_await NextFrame{};
    }
    SendMessageUpwards("OnBubbleLifeTimeEnd", Ref<NotificationInstance>(this));
}

// Makes the elapsed time at least duration - popupTime, where closing begins: 4.5 of 5 seconds
// with a popupTime of 0.5. The min keeps a bubble that is already closing from jumping back.
void SpeechBubbleInstance::Cancel() { startTime = std::min(startTime, static_cast<float>(Time::time) - duration + popupTime); }

} // namespace bm
