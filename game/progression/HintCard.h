#pragma once
// HintCard: the timed Info cards of the hints, the introduction and the news, made by the
// card feed (UISystem's speechManager) and started at once.
//
//   float seconds = HintCard::CharacterCount(text) * 0.13f + 3.0f;
//   HintCard::ShowTimed("Fame", text, seconds, image);

#include <memory>
#include <string>

namespace bm {

class InformationInstance;
struct Sprite;

namespace HintCard {

// Characters (Unicode code points) of UTF-8 text: every byte that is not a continuation byte.
size_t CharacterCount(const std::string& text);

// A timed Info card with a portrait picture, expanded from the start if `autoExpand`, its
// life started; none (with a warning) when there is no card feed.
InformationInstance* ShowTimed(const std::string& header, const std::string& text, float duration, std::shared_ptr<Sprite> image,
                               bool autoExpand = false);

} // namespace HintCard
} // namespace bm
