#pragma once
// BidInstance: the bid card of the notification feed. It shows a customer (portrait, name,
// words), the painting it wants (framed upright or sideways, and as a round thumbnail) and an
// offer the player can accept, reject or haggle over, while a progress bar runs down the time
// left. Made by the feed's factory (SpeechBubbleManager::CreateTimedBid); the customer starts
// its life and reads the answer when `onFinish` runs:
//
//   auto* card = speech->CreateTimedBid(name, words, portrait, texture, isPortrait, 36, 120, onFinish);
//   co_await card->PlaySequence(nullptr);          // onFinish(card) once, then the card closes
//   if (card->accepted) ... card->bidAmount ...
//
// The first step randomises the offer to 90–110 % of the bid (rounded up). A haggle succeeds
// with the card's chance (`initalSuccessRate`, lowered by `successFalloffFactor` after each
// success): the offer rises by 1–20 % plus one; a failure lowers it to 70–100 % and, after two
// failures, disables the haggle button. Only the oldest live bid card (first in the UI sound
// component's `bidBubbles`) plays its bid sound. Main thread.

#include "engine/core/Event.h"
#include "game/ui/NotificationInstance.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace bm {

class AudioSource;
class Button;
class Image;
class ProgressBar;
class RawImage;
class Text;
class Texture;
class UISoundScript;
struct Sprite;

class BidInstance : public NotificationInstance {
public:
    using OnFinish = std::function<bool(BidInstance*)>;

    // --- template fields -----------------------------------------------------------------------
    Ref<Image> portraitImage;
    Ref<RawImage> paintingImage;       // the painting in its upright frame
    Ref<RawImage> landscapeImage;      // the painting in its sideways frame
    Ref<RawImage> circlePaintingImage; // the round thumbnail
    Ref<Text> header, content;         // the customer's name and words
    Ref<Text> bid;                     // the offer; its template text is the offer's format
    Ref<Button> acceptButton, denyButton, haggleButton;
    float baseHeight = 200.0f;         // expansion box height beyond the words, UI units
    Ref<ProgressBar> progressBar;      // the time left
    float initalSuccessRate = 0.9f;    // the chance that the next haggle succeeds
    float successFalloffFactor = 0.8f; // multiplies the chance after each successful haggle
    Ref<AudioSource> bidSource;        // the bid's looping sound

    // --- state ---------------------------------------------------------------------------------
    OnFinish onFinish;      // run once when the card's life ends; its result is not used
    Event<> OnHaggleFail, OnHaggleSuccess;
    bool accepted = false;  // the player accepted the offer
    int32_t bidAmount = 0;  // the current offer, whole currency units
    int32_t nHaggles = 0;   // failed haggles
    Ref<UISoundScript> soundSystem; // found among the card's parents when its life starts
    std::string formatString;       // the offer's format ({0} the amount), taken at set-up
    bool interrupted = false;       // answered, or cancelled

    // Clones `templ` (an object with a BidInstance) and sets it up; null without one.
    static BidInstance* Create(const GameObject* templ, const std::string& header, const std::string& content, std::shared_ptr<Sprite> portrait,
                               std::shared_ptr<Texture> painting, bool isPortrait, float duration, int32_t bid, OnFinish onFinish);
    void Setup(const std::string& header, const std::string& content, std::shared_ptr<Sprite> portrait, std::shared_ptr<Texture> painting,
               bool isPortrait, float duration, int32_t bid, OnFinish onFinish);

    // The card's life; `followPoint` is not used.
    Routine PlaySequence(Transform* followPoint) override;
    // The running life ends on its next step, with `accepted` as it stands.
    void Cancel() override;
    // One haggle with the uniform draws `r` (success when below the chance) and `u` (the
    // factor: [1.01, 1.2] on success, [0.7, 1.0] on failure). Haggle() draws them.
    void Haggle(float r, float u);
    void Haggle();
    // The offer as the bid text shows it.
    std::string FormattedBid() const;

    // The offer randomised by `u` in [0.9, 1.1]: the smallest integer not below u × bid.
    static int32_t RandomisedBid(int32_t bid, float u);
    // After a successful haggle: trunc(u × bid) + 1; after a failed one: trunc(u × bid).
    static int32_t RaisedBid(int32_t bid, float u);
    static int32_t LoweredBid(int32_t bid, float u);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ShowBid();
};

} // namespace bm
