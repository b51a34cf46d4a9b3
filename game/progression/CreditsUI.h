#pragma once
// CreditsUI: the CREDITS panel of the ending. An overlay fades in over the gallery, the
// epilogue's texts fade in and out one by one, then cinematic black bars grow from the top
// and bottom edges and the credits list scrolls up through its viewport.
//
//   credits->FadeIn(1.0f);
//   co_await credits->PlayEpilogueSequence(parts);
//   co_await credits->PlayCreditsSequence();
//
// The credits list is data: `creditsFile` (a resource, JSON: "title", then "sections", each
// with a "heading" and "entries" of "name", optional "role", "what" and "licence") is written
// into `creditsText` when the panel is created, and the content takes the text's height; then
// the defaults are set. Disabled, the panel stops its routines. Main thread.

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/progression/EndScreenTextSequencePart.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace bm {

class Image;
class RectTransform;
class Text;

class CreditsUI : public Behaviour {
public:
    // --- editor fields -----------------------------------------------------------------------
    Ref<RectTransform> blackbarTop, blackbarBot;
    Ref<RectTransform> creditsScrollViewport; // the visible window of the credits
    Ref<RectTransform> creditsScrollContent;  // the list that scrolls through it
    Ref<Image> overlayImage;
    float cinematicFadeTime = 2.5f;     // seconds in which the bars grow
    float beginScrollDelay = 1.0f;      // seconds between the bars and the scrolling
    float scrollPixelsPerSecond = 100.0f;
    Ref<Text> epilogueText;
    Ref<Text> creditsText;              // inside the content: the credits list
    std::string creditsFile = "Credits/credits";
    // --- captured when the panel is created ----------------------------------------------------
    Color epilogueTextColor;
    float blackbarHeight = 0.0f;
    float overlayImageAlpha = 1.0f;
    Color overlayImageColor;

    // The credits list as rich text, from the notices document described above.
    static std::string CreditsText(const nlohmann::json& doc);

    void Initialize() { SetDefaults(); }
    // Overlay and text transparent at once, the bars shrunk to nothing, the content one
    // viewport height down.
    void SetDefaults();
    // Overlay in `overrideBackgroundColor`, then faded in over `duration` s of real time.
    void FadeIn(const Color& overrideBackgroundColor, float duration);
    void FadeIn(float duration);
    // Each part in order: fade in over its duration, stay its duration, fade out over
    // FadeTime, a second's pause. The handle is running until the last part is done.
    RoutineHandle PlayEpilogueSequence(std::vector<EndScreenTextSequencePart> sequence);
    RoutineHandle PlayEpilogueSequence(std::vector<EndScreenTextSequencePart> sequence, const Color& color);
    // The bars grow, a pause, then the content scrolls from below the viewport until it has
    // left it at the top.
    RoutineHandle PlayCreditsSequence();

    void Awake() override;
    void OnDisable() override;

private:
    Routine EpilogueSequence(std::vector<EndScreenTextSequencePart> sequence, Color color);
    Routine CreditsSequence();
    void BuildCreditsList();
    void SetBarsHeight(float height);
};

} // namespace bm
