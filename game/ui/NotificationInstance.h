#pragma once
// NotificationInstance: the base of every card in the notification feed (speech bubbles,
// information notices, bid and bills cards). A card pops open along `popupCurve`, shows its
// remaining life in two radial fills, unfolds an expansion box of details, slides towards the
// place the feed gives it (`feedDisplayTargetX`), closes, and ends by sending
// "OnBubbleLifeTimeEnd" (with itself) upwards to the feed that owns it, which destroys it.
//
// Derived cards override PlaySequence (the card's life, a routine stepped once per frame) and
// Cancel; their sequences call TickNotificationPosition each frame with the elapsed part of
// the life. The painter's brushes look this component up by its registered name
// ("NotificationInstance") to tell a press on a card from a press on the canvas.
//
//   card->StartRoutine(card->PlaySequence(nullptr));

#include "engine/core/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

#include <glm/glm.hpp>

namespace bm {

class Button;
class Image;
class RectTransform;

class NotificationInstance : public Behaviour {
public:
    // True while the pointer rests on the card; the feed then keeps the card where it stands.
    bool IsBeingHeld = false;
    // The card's target offset along the feed, written by the feed layout every frame.
    float feedDisplayTargetX = 0.0f;
    // Seconds the card takes to open and to close.
    float popupTime = 0.5f;
    // The card's life in seconds, from its first step to the end of its closing.
    float duration = 1.5f;
    // Opening degree 0..1 to the bubble's scale.
    AnimationCurve popupCurve;
    // The smoothed opening of the expansion box (0 closed, 1 open) and its velocity.
    float expansionVelocity = 0.0f;
    float expansion = 0.0f;
    // The life timer: `radial` the remaining part, `darkRadial` the elapsed part.
    Ref<Image> radial;
    Ref<Image> darkRadial;
    // The box of details that unfolds from the bubble's top-right corner (optional).
    Ref<RectTransform> expansionBox;
    // Raised each time the card unfolds.
    Event<> onExpand;
    // Toggles the expansion box (optional).
    Ref<Button> expandButton;
    // Unfold when the card starts.
    bool autoExpand = false;
    // The expansion box is meant to be open.
    bool isExpanded = false;
    // The card's main bubble: scaled by the pop-up curve and moved along the feed.
    Ref<RectTransform> popupBubble;
    // The expansion box's full scale, taken when the card is created.
    glm::vec2 expansionBoxScale{1.0f};

    RectTransform* ExpansionBox() const;

    // The card's extent along the feed: sideways (landscape) and downwards (upright).
    virtual float width() const;
    virtual float height() const;
    // The card's life; the base waits one frame and ends. `followPoint` may be null.
    virtual Routine PlaySequence(Transform* followPoint);
    // Ends the card early; the base does nothing.
    virtual void Cancel() {}

    // Per-frame movement towards the feed target, the timer (`delta`: elapsed part of the life,
    // shown clamped to 0..1) and the smoothed expansion.
    void TickNotificationPosition(float delta);

    // The feed runs downwards: the device is held upright on the side that matches its last
    // landscape orientation.
    static bool IsPortraitProper();
    // `numerator` / `denominator`, or 1 when the denominator is not above 0 (a life too short for
    // its pop-up, a zero pop-up time): the fraction of a phase that cannot last is complete.
    static float PhaseFraction(float numerator, float denominator);

    void Awake() override;
    void Start() override;

protected:
    // The close after a cancel or an answer: the bubble shrinks back along the pop-up curve
    // over `popupTime`, moving only vertically, then ends the card.
    Routine InterruptedClose();
};

} // namespace bm
