/*
 * Runs one offer card: Create() clones a template and fills it through Setup(), then
 * PlaySequence() animates it frame by frame until its lifetime is up or it is interrupted. The
 * accept and deny buttons only set flags, which the loop sees at its next check before it calls
 * onFinish. Haggling changes bidAmount in place, so the callback finds the latest offer on the
 * card. Cards under the same UISoundScript queue in its bidBubbles list, and the front one is made
 * audible.
 */
#include "game/ui/BidInstance.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/data/SceneLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/ui/ProgressBar.h"
#include "game/ui/UISoundScript.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace bm {

BM_REGISTER_COMPONENT(BidInstance, NotificationInstance) {
    t.Field("portraitImage", &BidInstance::portraitImage);
    t.Field("paintingImage", &BidInstance::paintingImage);
    t.Field("landscapeImage", &BidInstance::landscapeImage);
    t.Field("circlePaintingImage", &BidInstance::circlePaintingImage);
    t.Field("header", &BidInstance::header);
    t.Field("content", &BidInstance::content);
    t.Field("bid", &BidInstance::bid);
    t.Field("acceptButton", &BidInstance::acceptButton);
    t.Field("denyButton", &BidInstance::denyButton);
    t.Field("haggleButton", &BidInstance::haggleButton);
    t.Field("baseHeight", &BidInstance::baseHeight);
    t.Field("progressBar", &BidInstance::progressBar);
    t.Field("initalSuccessRate", &BidInstance::initalSuccessRate);
    t.Field("successFalloffFactor", &BidInstance::successFalloffFactor);
    t.Field("bidSource", &BidInstance::bidSource);
}

namespace {
// The round thumbnail of a sideways painting is turned back upright.
const glm::quat kBidThumbTurn = Transform::EulerToQuat({0.0f, 0.0f, 90.0f});
} // namespace

// Rounds up: 5 at 0.9 is 4.5 and becomes 5.
int32_t BidInstance::RandomisedBid(int32_t amount, float u) { return static_cast<int32_t>(std::ceil(u * static_cast<float>(amount))); }
// The added 1 makes a raise count even for small offers: 5 at 1.1 is 5.5, cut to 5, then 6.
int32_t BidInstance::RaisedBid(int32_t amount, float u) { return static_cast<int32_t>(std::trunc(u * static_cast<float>(amount))) + 1; }
// Cuts the fraction off: 5 at 0.9 is 4.5 and becomes 4.
int32_t BidInstance::LoweredBid(int32_t amount, float u) { return static_cast<int32_t>(std::trunc(u * static_cast<float>(amount))); }

// Only prepares the card; its timer and button listeners start with PlaySequence(). When null is
// returned, finish is never called.
BidInstance* BidInstance::Create(const GameObject* templ, const std::string& headerText, const std::string& contentText, std::shared_ptr<Sprite> portrait,
                                 std::shared_ptr<Texture> painting, bool isPortrait, float lifetime, int32_t offer, OnFinish finish) {
    if (!templ) {
        Log::Error("BidInstance: no template card");
        return nullptr;
    }
    GameObject* clone = Instantiate(templ);
    if (!clone) return nullptr;
    clone->SetActive(true);
    auto* card = clone->GetComponent<BidInstance>();
    if (!card) {
        Log::Error("BidInstance: template \"{}\" has no BidInstance", templ->name);
        Object::Destroy(clone);
        return nullptr;
    }
    card->Setup(headerText, contentText, std::move(portrait), std::move(painting), isPortrait, lifetime, offer, std::move(finish));
    return card;
}

void BidInstance::Setup(const std::string& headerText, const std::string& contentText, std::shared_ptr<Sprite> portrait,
                        std::shared_ptr<Texture> painting, bool isPortrait, float lifetime, int32_t offer, OnFinish finish) {
    if (Text* h = header.Get()) h->text = headerText;
    if (Text* c = content.Get()) c->text = contentText;
    bidAmount = offer;
    // The template's own text serves as the format and must be read before ShowBid() overwrites
    // it, so Setup() is meant to run once per clone.
    if (Text* b = bid.Get()) formatString = b->text;
    ShowBid();
    if (Image* p = portraitImage.Get()) p->sprite = std::move(portrait);
    if (RawImage* thumb = circlePaintingImage.Get()) {
        // Copied, because the pointer is still needed for the large picture below, which takes it
        // over.
        thumb->texture = painting;
        thumb->transform()->localRotation = isPortrait ? glm::quat(1.0f, 0.0f, 0.0f, 0.0f) : kBidThumbTurn;
    }
    RawImage* shown = isPortrait ? paintingImage.Get() : landscapeImage.Get();
    RawImage* hidden = isPortrait ? landscapeImage.Get() : paintingImage.Get();
    if (shown) {
        shown->texture = std::move(painting);
        // The parent is switched rather than the image, so whatever else sits under it appears and
        // disappears with the picture.
        if (Transform* parent = shown->transform()->parent()) parent->gameObject()->SetActive(true);
    }
    if (hidden)
        if (Transform* parent = hidden->transform()->parent()) parent->gameObject()->SetActive(false);
    accepted = false;
    duration = lifetime;
    onFinish = std::move(finish);
}

std::string BidInstance::FormattedBid() const {
    try {
        // The format comes from template data: "{} $" with 42 shows "42 $", while a malformed one
        // falls back to "42".
        return fmt::format(fmt::runtime(formatString), bidAmount);
    } catch (const fmt::format_error&) {
        Log::WarningOnce("BidInstance: the offer's format \"{}\" does not format; showing the bare amount", formatString);
        return std::to_string(bidAmount);
    }
}

void BidInstance::ShowBid() {
    if (Text* b = bid.Get()) b->text = FormattedBid();
}

// r decides the outcome and u scales the offer. Each success makes the next one harder when the
// falloff factor is below 1: with rate and factor both 0.5, r = 0.3 succeeds once, then fails
// against 0.25.
void BidInstance::Haggle(float r, float u) {
    if (r < initalSuccessRate) {
        initalSuccessRate *= successFalloffFactor;
        bidAmount = RaisedBid(bidAmount, u);
        ShowBid();
        OnHaggleSuccess.Invoke();
        if (Animator* a = GetComponentInChildren<Animator>()) a->SetTrigger("Bid_Raised");
    } else {
        ++nHaggles;
        bidAmount = LoweredBid(bidAmount, u);
        ShowBid();
        OnHaggleFail.Invoke();
        if (Animator* a = GetComponentInChildren<Animator>()) a->SetTrigger("Bid_Lowered");
        // nHaggles counts failures only, and a success in between does not reset it.
        if (nHaggles >= 2)
            if (Button* h = haggleButton.Get()) h->interactable = false;
    }
}

void BidInstance::Haggle() {
    const float r = Random::Range(0.0f, 1.0f);
    // The verdict is needed early because it selects the range of the second roll; Haggle(r, u)
    // repeats the same test on the same rate and so agrees.
    const bool success = r < initalSuccessRate;
    Haggle(r, success ? Random::Range(1.01f, 1.2f) : Random::Range(0.7f, 1.0f));
}

// Takes effect at the loop's next check. PlaySequence() clears the flag when it starts, so call
// this only after that.
void BidInstance::Cancel() { interrupted = true; }

Routine BidInstance::PlaySequence(Transform*) {
    const double start = Time::time;
    if (UISoundScript* sounds = GetComponentInParent<UISoundScript>()) {
        soundSystem = sounds;
        sounds->bidBubbles.push_back(Ref<BidInstance>(this));
    }
    interrupted = false;
    // Replaces the offer shown by Setup() with one within about a tenth of it: 200 becomes 180 to
    // 220.
    bidAmount = RandomisedBid(bidAmount, Random::Range(0.9f, 1.1f));
    ShowBid();
    if (Button* a = acceptButton.Get())
        a->onClick.AddListener(
            [this] {
                // onFinish learns the outcome from this field, so it is set along with the flag
                // that ends the loop.
                accepted = true;
                interrupted = true;
            },
            this);
    if (Button* d = denyButton.Get())
        d->onClick.AddListener(
            [this] {
                accepted = false;
                interrupted = true;
            },
            this);
    if (Button* h = haggleButton.Get()) h->onClick.AddListener([this] { Haggle(); }, this);
    for (;;) {
        const float elapsed = static_cast<float>(Time::time - start);
        // Written as a negation so that a NaN duration ends the loop at once instead of never.
        if (interrupted || !(elapsed < duration)) break;
        const float opening = std::clamp(PhaseFraction(elapsed, popupTime), 0.0f, 1.0f);
        // Stays 1 until popupTime before the end, then falls to 0: with a duration of 10 and a
        // popupTime of 0.5 it is 1 up to 9.5 s and 0.5 at 9.75 s. A popupTime of 0 is handled
        // apart to avoid dividing by it.
        const float closing = popupTime <= 0.0f ? 1.0f : 1.0f - std::clamp((elapsed - duration + popupTime) / popupTime, 0.0f, 1.0f);
        const float s = popupCurve.Evaluate(opening * closing);
        // The span is the duration less an opening and a closing phase, 9 s for the numbers above.
        const float lived = PhaseFraction(elapsed, duration - 2.0f * popupTime);
        if (ProgressBar* bar = progressBar.Get()) bar->SetDelta(1.0f - lived);
        if (RectTransform* bubble = popupBubble.Get()) bubble->localScale = {s, s, 1.0f};
        TickNotificationPosition(lived);
        co_await NextFrame{};
    }
    // Runs before the card closes, whichever way the loop ended, so the callback can still read
    // accepted and bidAmount.
    if (onFinish) onFinish(this);
    if (interrupted) co_await InterruptedClose();
    else SendMessageUpwards("OnBubbleLifeTimeEnd", Ref<NotificationInstance>(this));
}

void BidInstance::Start() {
    NotificationInstance::Start();
    // Silent until Update() finds this card at the front of the queue, so that waiting cards do
    // not sound over it.
    if (AudioSource* s = bidSource.Get()) s->volume = 0.0f;
}

void BidInstance::Update() {
    // The box follows the text's height each frame: a baseHeight of 80 and 40 of text give 120.
    if (RectTransform* box = expansionBox.Get())
        if (Text* words = content.Get()) box->SetSizeWithCurrentAnchors(1, baseHeight + words->preferredHeight());
    UISoundScript* sounds = soundSystem.Get();
    // soundSystem is set in PlaySequence(), so before that there is no queue to look at.
    if (!sounds || sounds->bidBubbles.empty()) return;
    if (sounds->bidBubbles.front().Get() == this)
        if (AudioSource* s = bidSource.Get()) s->volume = 1.0f;
}

void BidInstance::OnDestroy() {
    // Leaving the queue lets the next card become audible. Dead references are swept out too,
    // since one left at the front would keep later cards silent.
    if (UISoundScript* sounds = soundSystem.Get())
        sounds->bidBubbles.remove_if([this](const Ref<BidInstance>& r) { return r.Get() == this || !r; });
}

} // namespace bm
