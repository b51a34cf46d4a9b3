/*
 * Gives the hint, news and introduction code one way to put a timed card in the feed, and a
 * character count from which to derive reading time. The caller chooses the duration; nothing here
 * adjusts it.
 */
#include "game/progression/HintCard.h"

#include "engine/core/Log.h"
#include "game/ui/InformationInstance.h"
#include "game/ui/SpeechBubbleManager.h"
#include "game/ui/UISystem.h"

namespace bm::HintCard {

size_t CharacterCount(const std::string& text) {
    size_t count = 0;
    // UTF-8 continuation bytes have the top bits 10. For "é", bytes C3 A9, C3 is counted and A9
    // skipped, giving 1.
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++count;
    return count;
}

InformationInstance* ShowTimed(const std::string& header, const std::string& text, float duration, std::shared_ptr<Sprite> image,
                               bool autoExpand) {
    UISystem* ui = UISystem::instance();
    SpeechBubbleManager* feed = ui ? ui->speechManager.Get() : nullptr;
    if (!feed) {
        Log::Warning("No card feed for the card \"{}\"", header);
        return nullptr;
    }
    InformationInstance* card =
        feed->CreateTimedNotification(header, text, duration, InformationInstance::NotificationType::Info, std::move(image), true);
    if (!card) return nullptr;
    // Set before the card's routine starts, so that the routine can see it from its first step.
    card->autoExpand = autoExpand;
    card->StartRoutine(card->PlaySequence(nullptr));
    return card;
}

} // namespace bm::HintCard
