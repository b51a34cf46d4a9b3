/*
 * Supplies the shared motion of feed cards: following the feed target, the life timer, the
 * unfolding box and the early close. A derived card's routine calls the tick once per frame; the
 * tick eases `expansion` towards the state that the expand button toggles in isExpanded. The
 * resulting box scale feeds back into width() and height(), so a card's extent grows as it
 * unfolds. Awake must record the box's full scale before the first tick overwrites it.
 */
#include "game/ui/NotificationInstance.h"

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/DeviceLayout.h"

#include <algorithm>
#include <cmath>

namespace bm {

BM_REGISTER_COMPONENT(NotificationInstance, Behaviour) {
    t.Field("popupTime", &NotificationInstance::popupTime);
    t.Field("duration", &NotificationInstance::duration);
    t.Field("popupCurve", &NotificationInstance::popupCurve);
    t.Field("radial", &NotificationInstance::radial);
    t.Field("darkRadial", &NotificationInstance::darkRadial);
    t.Field("expansionBox", &NotificationInstance::expansionBox);
    t.Field("expandButton", &NotificationInstance::expandButton);
    t.Field("autoExpand", &NotificationInstance::autoExpand);
    t.Field("popupBubble", &NotificationInstance::popupBubble);
}

namespace {

// A critically damped spring from `current` towards `target` (the velocity is its state);
// no movement in a frame without time.
float NotificationSmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // Also keeps omega * dt meaningful: a paused frame leaves both the value and the velocity as
    // they were.
    if (dt <= 0.0f) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // True when the step reached or passed the target from either side; the value then lands on it
    // and the velocity is dropped, so the spring cannot swing back.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = 0.0f;
    }
    return output;
}

// The step towards a feed target: faster the farther the card is from it.
float FeedStep(float from, float target, float distance) {
    // The share of the gap covered this frame: at a distance of 100 and a frame of 0.02 s it is (3
    // + 5) * 0.02 = 0.16. The clamp stops a long frame from overshooting.
    float t = std::clamp((std::abs(distance) * 0.03f + 5.0f) * Time::deltaTime, 0.0f, 1.0f);
    return from + (target - from) * t;
}

} // namespace

RectTransform* NotificationInstance::ExpansionBox() const { return expansionBox.Get(); }

bool NotificationInstance::IsPortraitProper() {
    using O = DeviceLayout::Orientation;
    O last = DeviceLayout::ActiveLandscapeOrientation(), now = DeviceLayout::DeviceOrientation();
    return (last == O::LandscapeLeft && now == O::Portrait) || (last == O::LandscapeRight && now == O::PortraitUpsideDown);
}

float NotificationInstance::PhaseFraction(float numerator, float denominator) {
    // The test also catches negative denominators, so callers never get a division by zero.
    return denominator > 0.0f ? numerator / denominator : 1.0f;
}

// The box's position in the bubble's parent space: it is laid out inside the bubble, so there
// it sits at the bubble's position plus its own.
static glm::vec2 NotificationBoxOffset(const RectTransform* bubble, const RectTransform* box) {
    // Anchored positions only compare within one parent, so a box nested in the bubble is first
    // lifted into the bubble's parent space; a box beside it already is there.
    glm::vec2 boxPosition = box->parent() == bubble ? bubble->anchoredPosition + box->anchoredPosition : box->anchoredPosition;
    return boxPosition - bubble->anchoredPosition;
}

float NotificationInstance::width() const {
    RectTransform* bubble = popupBubble.Get();
    if (!bubble) return 0.0f;
    float own = bubble->size().x * bubble->localScale.x;
    RectTransform* box = expansionBox.Get();
    if (!box) return own;
    // The box extends the bubble sideways: a bubble of 200 and a box of 300 at offset 10, half
    // unfolded at scale 0.5, give 200 + 310 * 0.5 = 355. The max keeps a box lying to the left
    // from making the card narrower than its bubble.
    return std::max(own + (box->size().x + NotificationBoxOffset(bubble, box).x) * box->localScale.x, own);
}

float NotificationInstance::height() const {
    RectTransform* bubble = popupBubble.Get();
    if (!bubble) return 0.0f;
    float own = bubble->size().y * bubble->localScale.y;
    RectTransform* box = expansionBox.Get();
    if (!box) return own;
    // Unlike the width, the two heights are not added; the taller one counts.
    return std::max((box->size().y + NotificationBoxOffset(bubble, box).y) * box->localScale.y, own);
}

Routine NotificationInstance::PlaySequence(Transform*) { co_await NextFrame{}; }

Routine NotificationInstance::InterruptedClose() {
    const double start = Time::time;
    for (;;) {
        float d = PhaseFraction(static_cast<float>(Time::time - start), popupTime);
        // A popupTime of 0 gives a fraction of 1 at once, so the card ends without a shrinking
        // frame.
        if (d >= 1.0f) break;
        // Reads the opening curve backwards: 0.1 s into a popupTime of 0.5, d is 0.2 and the curve
        // is taken at 0.8.
        float s = popupCurve.Evaluate(1.0f - d);
        if (RectTransform* bubble = popupBubble.Get()) {
            bubble->localScale = {s, s, 1.0f};
            float y = bubble->anchoredPosition.y;
            float t = std::clamp((std::abs(feedDisplayTargetX - y) * 0.03f + 5.0f) * Time::deltaTime, 0.0f, 1.0f);
            bubble->anchoredPosition.y = y + (feedDisplayTargetX - y) * t;
        }
        co_await NextFrame{};
    }
    // Stays the last step, because the feed destroys the card in answer to it.
    SendMessageUpwards("OnBubbleLifeTimeEnd", Ref<NotificationInstance>(this));
}

void NotificationInstance::TickNotificationPosition(float delta) {
    if (RectTransform* bubble = popupBubble.Get()) {
        glm::vec2 p = bubble->anchoredPosition;
        if (IsPortraitProper()) bubble->anchoredPosition = {0.0f, FeedStep(p.y, feedDisplayTargetX, feedDisplayTargetX - p.y)};
        else bubble->anchoredPosition = {FeedStep(p.x, -feedDisplayTargetX, feedDisplayTargetX - p.x), 0.0f};
    }
    // A fraction from a division by zero counts as a finished life, so no NaN or infinity reaches
    // the fills.
    if (!std::isfinite(delta)) delta = 1.0f;
    if (Image* r = radial.Get()) r->SetFillAmount(1.0f - delta);
    if (Image* d = darkRadial.Get()) d->SetFillAmount(delta);
    // The smoothing time is three frames long, so the spring moves by the same share per frame at
    // any usual frame rate: from rest at 0 towards 1, the first step gives about 0.145. The
    // velocity is kept between calls, so a toggle midway turns the motion round without a jump.
    expansion = NotificationSmoothDamp(expansion, isExpanded ? 1.0f : 0.0f, expansionVelocity, 3.0f * Time::deltaTime, Time::deltaTime);
    if (RectTransform* box = expansionBox.Get())
        box->localScale = {expansion * expansionBoxScale.x, expansion * expansionBoxScale.y, 1.0f};
}

void NotificationInstance::Awake() {
    if (Button* b = expandButton.Get())
        b->onClick.AddListener(
            [this] {
                isExpanded = !isExpanded;
                if (isExpanded) onExpand.Invoke();
            },
            this);
    if (RectTransform* box = expansionBox.Get()) expansionBoxScale = {box->localScale.x, box->localScale.y};
}

void NotificationInstance::Start() {
    // autoExpand replaces any earlier value of isExpanded. No click is involved, so onExpand has
    // to be raised by hand.
    isExpanded = autoExpand;
    if (isExpanded) onExpand.Invoke();
}

} // namespace bm
