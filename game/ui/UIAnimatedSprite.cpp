/*
 * Steps an Image through a list of sprites, forwards or backwards, in a coroutine that advances
 * once per frame. Show and Hide flip `visible`, stop the routine in flight and start the opposite
 * one. Both routines keep `progress` up to date, so a reversal continues from the position
 * reached. Pointer listeners added in Start track `hovering`, which decides whether the hover
 * image comes back when a hide has run to its end.
 */
#include "game/ui/UIAnimatedSprite.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Reflection.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"

namespace bm {

BM_REGISTER_COMPONENT(UIAnimatedSprite, Behaviour) {
    t.Field("animation", &UIAnimatedSprite::animation);
    t.Field("duration", &UIAnimatedSprite::duration);
    t.Field("playbackCurve", &UIAnimatedSprite::playbackCurve);
    t.Field("hoverImage", &UIAnimatedSprite::hoverImage);
    t.Message("Show", &UIAnimatedSprite::Show);
    t.Message("Hide", &UIAnimatedSprite::Hide);
    t.Message("Toggle", &UIAnimatedSprite::Toggle);
}

UIAnimatedSprite::UIAnimatedSprite() : playbackCurve(AnimationCurve::EaseInOut(0, 0, 1, 1)) {}

void UIAnimatedSprite::Start() {
    image.Reset(GetComponent<Image>());
    if (Image* i = image.Get()) i->SetEnabled(true);
    progress = 0.0f;
    visible = false;
    if (animation.empty()) Log::Warning("No sprites in animation");
    EventTrigger* trigger = EventTrigger::GetOrAdd(gameObject());
    trigger->AddListener(EventTriggerType::PointerEnter, [this](BaseEventData&) {
        hovering = true;
        if (!visible)
            if (Image* h = hoverImage.Get()) h->SetEnabled(true);
    }, this);
    trigger->AddListener(EventTriggerType::PointerExit, [this](BaseEventData&) {
        hovering = false;
        if (Image* h = hoverImage.Get()) h->SetEnabled(false);
    }, this);
    if (Image* h = hoverImage.Get()) h->SetEnabled(false);
}

void UIAnimatedSprite::Show() {
    if (visible) return;
    visible = true;
    // `visible` has already flipped, so Toggle keeps alternating without sprites, but no routine
    // is started: the routines end on back() or front(), which need a non-empty list.
    if (animation.empty()) {
        Log::Error("Attempted to play animation without sprites");
        return;
    }
    StopRoutine(currentRoutine);
    currentRoutine = StartRoutine(ShowRoutine());
}

void UIAnimatedSprite::Hide() {
    if (!visible) return;
    visible = false;
    if (animation.empty()) {
        Log::Error("Attempted to play animation without sprites");
        return;
    }
    StopRoutine(currentRoutine);
    currentRoutine = StartRoutine(HideRoutine());
}

void UIAnimatedSprite::Toggle() {
    if (visible) Hide();
    else Show();
}

void UIAnimatedSprite::ShowFrame(float curveValue, int& lastIndex) {
    // The cast truncates: with 5 sprites a curve value of 0.5 gives index 2 and 0.99 gives 3, so
    // the last sprite needs a full 1.0.
    int index = static_cast<int>(curveValue * static_cast<float>(animation.size() - 1));
    if (index == lastIndex) return;
    lastIndex = index;
    // A curve may overshoot 0..1; an index outside the list leaves the previous sprite in place.
    if (Image* i = image.Get(); i && index >= 0 && index < static_cast<int>(animation.size())) i->sprite = animation[static_cast<size_t>(index)];
}

Routine UIAnimatedSprite::ShowRoutine() {
    if (Image* h = hoverImage.Get()) h->SetEnabled(false);
    // progress is the position shown (0..1); a show resumes from it.
    double start = Time::time - progress * duration;
    int lastIndex = -1;
    for (;;) {
        progress = static_cast<float>((Time::time - start) / duration);
        if (progress >= 1.0f) break;
        ShowFrame(playbackCurve.Evaluate(progress), lastIndex);
        co_await NextFrame{};
    }
    // The loop ends without drawing the end position, so the last sprite is set here, whatever
    // value the curve ends on.
    progress = 1.0f;
    if (Image* i = image.Get()) i->sprite = animation.back();
}

Routine UIAnimatedSprite::HideRoutine() {
    // Backdates the start by the part already hidden. With progress 0.25 and duration 2 the start
    // lies 1.5 s back, so elapsed begins at 0.75 and the first position shown is 0.25 again.
    double start = Time::time - (1.0f - progress) * duration;
    int lastIndex = -1;
    for (;;) {
        float elapsed = static_cast<float>((Time::time - start) / duration);
        if (elapsed >= 1.0f) break;
        progress = 1.0f - elapsed;
        ShowFrame(playbackCurve.Evaluate(1.0f - elapsed), lastIndex);
        co_await NextFrame{};
    }
    progress = 0.0f;
    if (Image* i = image.Get()) i->sprite = animation.front();
    // Read only now, so a pointer that left during the hide does not bring the hover image back.
    if (hovering)
        if (Image* h = hoverImage.Get()) h->SetEnabled(true);
}

} // namespace bm
