#pragma once
// CardsDemo: drives the notification feed's demo scene ("cardsdemo"): it plays a list of cards
// from its scene data through the feed's factory at their times, and starts over after
// `loopAfter` seconds. An OK answer on an actionable card shows the entry's reply in the status
// line and closes the card.

#include "engine/core/Behaviour.h"
#include "game/ui/InformationInstance.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace bm {

class SpeechBubbleManager;
class Text;
struct Sprite;

enum class CardsDemoKind { Bubble, Timed, Tutorial, Actionable, Indefinite, Cancelable, CancelAll };

// One card of the demo: what the factory makes and when.
struct CardsDemoEntry {
    float at = 0.0f; // seconds into the round
    CardsDemoKind kind = CardsDemoKind::Timed;
    std::string title; // the header, or the speaker of a bubble
    std::string text;
    float duration = 4.0f;
    InformationInstance::NotificationType type = InformationInstance::NotificationType::Info;
    std::shared_ptr<Sprite> picture; // a card's picture, or a speaker's portrait
    bool portrait = true;            // the picture or painting stands upright
    std::shared_ptr<Sprite> painting; // the painting a bubble talks about
    bool expand = false;              // unfold when it starts
    std::string reply;                // the status line after OK on an actionable card
};

class CardsDemo : public Behaviour {
public:
    Ref<SpeechBubbleManager> feed;
    Ref<Text> status;
    std::vector<CardsDemoEntry> entries;
    // Seconds after which the round starts over; 0 plays it once.
    float loopAfter = 0.0f;

    void Start() override;
    void Update() override;

private:
    void Play(const CardsDemoEntry& entry);
    // The OK of an actionable card: shows what was chosen, then closes the card.
    std::function<void()> Answer(InformationInstance* card, const std::string& reply);
    double roundStart_ = 0.0;
    size_t next_ = 0;
};

} // namespace bm
