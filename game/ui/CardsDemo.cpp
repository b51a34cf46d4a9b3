/*
 * Plays a scripted list of cards against a clock that counts from the start of the current round.
 * Update moves next_ through the entries as they fall due and hands each to Play, which asks the
 * feed's factory for a card, adjusts it and starts its sequence. Cards with an OK button get a
 * callback from Answer, which writes the reply and cancels the card.
 */
#include "game/ui/CardsDemo.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/ui/SpeechBubbleInstance.h"
#include "game/ui/SpeechBubbleManager.h"

namespace bm {

BM_REGISTER_ENUM(CardsDemoKind, {{"Bubble", CardsDemoKind::Bubble},
                                 {"Timed", CardsDemoKind::Timed},
                                 {"Tutorial", CardsDemoKind::Tutorial},
                                 {"Actionable", CardsDemoKind::Actionable},
                                 {"Indefinite", CardsDemoKind::Indefinite},
                                 {"Cancelable", CardsDemoKind::Cancelable},
                                 {"CancelAll", CardsDemoKind::CancelAll}});

// These names are the keys an entry has in the scene data, so renaming one also means changing the
// data.
BM_REGISTER_RECORD(CardsDemoEntry) {
    t.Field("at", &CardsDemoEntry::at);
    t.Field("kind", &CardsDemoEntry::kind);
    t.Field("title", &CardsDemoEntry::title);
    t.Field("text", &CardsDemoEntry::text);
    t.Field("duration", &CardsDemoEntry::duration);
    t.Field("type", &CardsDemoEntry::type);
    t.Field("picture", &CardsDemoEntry::picture);
    t.Field("portrait", &CardsDemoEntry::portrait);
    t.Field("painting", &CardsDemoEntry::painting);
    t.Field("expand", &CardsDemoEntry::expand);
    t.Field("reply", &CardsDemoEntry::reply);
}

BM_REGISTER_COMPONENT(CardsDemo, Behaviour) {
    t.Field("feed", &CardsDemo::feed);
    t.Field("status", &CardsDemo::status);
    t.Field("entries", &CardsDemo::entries);
    t.Field("loopAfter", &CardsDemo::loopAfter);
}

void CardsDemo::Start() { roundStart_ = Time::time; }

// Entries must be sorted by `at`: the loop stops at the first one not yet due, and a later entry
// with an earlier time would wait behind it. Several due in one frame are played in list order.
void CardsDemo::Update() {
    double t = Time::time - roundStart_;
    if (loopAfter > 0.0f && t >= loopAfter) {
        // Advancing by loopAfter instead of resetting to the current time keeps the overshoot:
        // with loopAfter 10 and t 10.02, the new round begins at 0.02, so rounds do not drift.
        roundStart_ += loopAfter;
        t -= loopAfter;
        next_ = 0;
    }
    while (next_ < entries.size() && entries[next_].at <= t) Play(entries[next_++]);
}

// A card with onClose set does not cancel itself on OK, so the callback has to call Cancel. The
// card is looked up through its Ref when the answer comes, since it may be gone by then.
std::function<void()> CardsDemo::Answer(InformationInstance* card, const std::string& reply) {
    return [this, reply, target = Ref<InformationInstance>(card)] {
        if (Text* s = status.Get()) s->text = reply;
        if (InformationInstance* c = target.Get()) c->Cancel();
    };
}

void CardsDemo::Play(const CardsDemoEntry& e) {
    SpeechBubbleManager* m = feed.Get();
    // Update has already moved past this entry, so without a feed it is dropped, not retried.
    if (!m) return;
    Log::Info("Cards demo: {} \"{}\"", static_cast<int>(e.kind), e.title);
    NotificationInstance* card = nullptr;
    InformationInstance* info = nullptr;
    switch (e.kind) {
    case CardsDemoKind::Bubble: {
        SpeechBubbleInstance* bubble = m->CreateTimedBubble(e.title, e.text, e.duration, e.picture);
        if (bubble && e.painting) bubble->SetPainting(e.painting->texture, e.portrait);
        card = bubble;
        break;
    }
    case CardsDemoKind::Timed: card = info = m->CreateTimedNotification(e.title, e.text, e.duration, e.type, e.picture, e.portrait); break;
    case CardsDemoKind::Tutorial: card = info = m->CreateTutorialNotification(e.title, e.text, e.type, e.picture); break;
    case CardsDemoKind::Actionable:
        card = info = m->CreateActionableCancelableTimedNotification(e.title, e.text, e.duration, e.type, e.picture, nullptr);
        if (info) info->onClose = Answer(info, e.reply);
        break;
    case CardsDemoKind::Indefinite:
        card = info = m->CreateIndefiniteNotification(e.title, e.text, e.type, e.picture, nullptr);
        if (info) info->onClose = Answer(info, e.reply);
        break;
    case CardsDemoKind::Cancelable: card = info = m->CreateCancelableTimedNotification(e.title, e.text, e.duration, e.type, e.picture); break;
    // This kind makes no card, so it returns before the shared start below.
    case CardsDemoKind::CancelAll: m->CancelAll(); return;
    }
    if (!card) return;
    // Set before the sequence starts, so the flag is in place from its first step.
    card->autoExpand = e.expand;
    card->StartRoutine(card->PlaySequence(nullptr));
}

} // namespace bm
