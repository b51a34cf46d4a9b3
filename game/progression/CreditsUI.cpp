/*
 * Fills a credits panel from a JSON resource and plays its two timed sequences. Awake first
 * captures the bar height and the overlay and text colours set in the editor, then writes the list
 * and hides everything; the fades and sequences later work from those captured values. The Play
 * methods start routines that wait between frames and look their widgets up again after a wait,
 * and a missing widget is skipped. The height given to the content while the list is built later
 * decides how far the credits scroll.
 */
#include "game/progression/CreditsUI.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/data/JsonText.h"
#include "engine/data/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace bm {

BM_REGISTER_COMPONENT(CreditsUI, Behaviour) {
    t.Field("blackbarTop", &CreditsUI::blackbarTop);
    t.Field("blackbarBot", &CreditsUI::blackbarBot);
    t.Field("creditsScrollViewport", &CreditsUI::creditsScrollViewport);
    t.Field("creditsScrollContent", &CreditsUI::creditsScrollContent);
    t.Field("overlayImage", &CreditsUI::overlayImage);
    t.Field("cinematicFadeTime", &CreditsUI::cinematicFadeTime);
    t.Field("beginScrollDelay", &CreditsUI::beginScrollDelay);
    t.Field("scrollPixelsPerSecond", &CreditsUI::scrollPixelsPerSecond);
    t.Field("epilogueText", &CreditsUI::epilogueText);
    t.Field("creditsText", &CreditsUI::creditsText);
    t.Field("creditsFile", &CreditsUI::creditsFile);
    t.Message("Initialize", &CreditsUI::Initialize);
}

namespace {

// A missing key, a value that is not a string and an entry that is not an object all give an empty
// string, so a gap in the data costs one line of text and not an exception.
std::string CreditsField(const nlohmann::json& entry, const char* key) {
    auto it = entry.find(key);
    return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}

} // namespace

// Heading and name lines are written even when empty, while role, what and licence lines appear
// only with text. An entry with role "Music" and name "Ann" becomes a small "Music" line, a bold
// "Ann" line and a blank line.
std::string CreditsUI::CreditsText(const nlohmann::json& doc) {
    std::string out;
    if (std::string title = CreditsField(doc, "title"); !title.empty()) out += "<size=56><b>" + title + "</b></size>\n\n";
    auto sections = doc.find("sections");
    if (sections == doc.end() || !sections->is_array()) return out;
    for (const nlohmann::json& section : *sections) {
        out += "\n<size=34><b>" + CreditsField(section, "heading") + "</b></size>\n\n";
        auto entries = section.find("entries");
        // A section without an entries array still keeps the heading written above.
        if (entries == section.end() || !entries->is_array()) continue;
        for (const nlohmann::json& entry : *entries) {
            if (std::string role = CreditsField(entry, "role"); !role.empty()) out += "<size=20>" + role + "</size>\n";
            out += "<b>" + CreditsField(entry, "name") + "</b>\n";
            if (std::string what = CreditsField(entry, "what"); !what.empty()) out += "<size=20>" + what + "</size>\n";
            if (std::string licence = CreditsField(entry, "licence"); !licence.empty())
                out += "<size=20><i>" + licence + "</i></size>\n";
            out += "\n";
        }
    }
    return out;
}

void CreditsUI::Awake() {
    // The height has to be read before the bars are shrunk on the next line; read afterwards it
    // would be 0 and the bars would have nothing to grow to.
    if (RectTransform* top = blackbarTop.Get()) blackbarHeight = top->rect().height;
    SetBarsHeight(0.0f);
    if (Image* overlay = overlayImage.Get()) {
        overlayImageColor = overlay->color;
        overlayImageAlpha = overlay->color.a;
    }
    if (Text* text = epilogueText.Get()) epilogueTextColor = text->color;
    BuildCreditsList();
    SetDefaults();
}

// When the file is missing or does not parse, the text and the content height stay as they were
// set in the editor and the panel still works.
void CreditsUI::BuildCreditsList() {
    Text* text = creditsText.Get();
    if (!text) return;
    std::optional<std::string> file = Resources::LoadText(creditsFile);
    if (!file) {
        Log::Error("CreditsUI: no credits file \"{}\"", creditsFile);
        return;
    }
    auto doc = ParseJsonText(*file);
    if (!doc) {
        Log::Error("CreditsUI: the credits file \"{}\" is not valid: {}", creditsFile, doc.message());
        return;
    }
    text->text = CreditsText(doc.value());
    // The text must be in place before it is measured. Its preferred height depends on the
    // content's width, because a narrower column wraps into more lines.
    if (RectTransform* content = creditsScrollContent.Get()) {
        content->SetSizeWithCurrentAnchors(1, text->GetPreferredHeight(content->rect().width));
    }
}

void CreditsUI::SetBarsHeight(float height) {
    for (RectTransform* bar : {blackbarTop.Get(), blackbarBot.Get()})
        if (bar) bar->SetSizeWithCurrentAnchors(1, height);
}

void CreditsUI::SetDefaults() {
    // The panel outlives the ending scene: a later ending starts without the bars as well.
    SetBarsHeight(0.0f);
    if (Image* overlay = overlayImage.Get()) overlay->CrossFadeAlpha(0.0f, 0.0f, true);
    if (Text* text = epilogueText.Get()) text->CrossFadeAlpha(0.0f, 0.0f, true);
    RectTransform* content = creditsScrollContent.Get();
    RectTransform* viewport = creditsScrollViewport.Get();
    if (content && viewport) content->anchoredPosition = glm::vec2(0.0f, -viewport->rect().height);
}

// Both alphas drop to 0 first, so the overlay fades in from transparent even after an earlier
// ending left it visible, and no old epilogue text shows on top of it.
void CreditsUI::FadeIn(const Color& overrideBackgroundColor, float duration) {
    Image* overlay = overlayImage.Get();
    if (overlay) {
        overlay->color = overrideBackgroundColor;
        overlay->CrossFadeAlpha(0.0f, 0.0f, true);
    }
    if (Text* text = epilogueText.Get()) text->CrossFadeAlpha(0.0f, 0.0f, true);
    if (overlay) overlay->CrossFadeAlpha(1.0f, duration, true);
}

// Uses the colour captured in Awake, so a colour passed to an earlier FadeIn does not carry over.
void CreditsUI::FadeIn(float duration) { FadeIn(overlayImageColor, duration); }

RoutineHandle CreditsUI::PlayEpilogueSequence(std::vector<EndScreenTextSequencePart> sequence) {
    return PlayEpilogueSequence(std::move(sequence), epilogueTextColor);
}

RoutineHandle CreditsUI::PlayEpilogueSequence(std::vector<EndScreenTextSequencePart> sequence, const Color& color) {
    return StartRoutine(EpilogueSequence(std::move(sequence), color));
}

RoutineHandle CreditsUI::PlayCreditsSequence() { return StartRoutine(CreditsSequence()); }

// Parts and colour are taken by value because the routine outlives the call that started it; a
// reference could dangle after the first wait.
Routine CreditsUI::EpilogueSequence(std::vector<EndScreenTextSequencePart> sequence, Color color) {
    for (const EndScreenTextSequencePart& part : sequence) {
        if (Text* text = epilogueText.Get()) {
            text->color = color;
            text->text = part.text;
            text->CrossFadeAlpha(1.0f, part.duration, true);
        }
        // This wait starts together with the fade-in, so the text reaches full alpha about when
        // the wait ends. A part with a duration of 4 holds the sequence for 5 seconds, counting
        // the pause below.
        co_await Seconds{part.duration};
        if (Text* text = epilogueText.Get()) text->CrossFadeAlpha(0.0f, EndScreenTextSequencePart::FadeTime, true);
        // The second runs from the start of the fade-out, not from its end; after it the next part
        // replaces the text.
        co_await Seconds{1.0f};
    }
}

Routine CreditsUI::CreditsSequence() {
    RectTransform* viewport = creditsScrollViewport.Get();
    const float viewportHeight = viewport ? viewport->rect().height : 0.0f;
    // Moves the list back below the viewport, so the credits can be played again after an earlier
    // run left them at the top.
    if (RectTransform* content = creditsScrollContent.Get()) content->anchoredPosition = glm::vec2(0.0f, -viewportHeight);
    const double barsStart = Time::time;
    for (;;) {
        // Fraction of the bar growth done: with a fade time of 2.5, 1.25 seconds give 0.5 and half
        // the height. A fade time of 0 or less gives 1 at once and avoids the division.
        const float k = cinematicFadeTime > 0.0f ? static_cast<float>(Time::time - barsStart) / cinematicFadeTime : 1.0f;
        SetBarsHeight(std::min(k, 1.0f) * blackbarHeight);
        // Tested after the height is set, so the bars stand at exactly their full height when the
        // loop ends.
        if (k >= 1.0f) break;
        co_await NextFrame{};
    }
    co_await Seconds{beginScrollDelay};
    RectTransform* content = creditsScrollContent.Get();
    // The list travels its own height plus the viewport's. A list of 2000 in a viewport of 600
    // goes from -600 to 2000, which is 2600 pixels or 26 seconds at 100 pixels per second.
    const float distance = (content ? content->rect().height : 0.0f) + viewportHeight;
    // A speed of 0, a negative one or NaN ends the sequence here with the list still below the
    // viewport; it also protects the division that follows.
    if (!(scrollPixelsPerSecond > 0.0f)) co_return;
    const float duration = distance / scrollPixelsPerSecond;
    const double scrollStart = Time::time;
    for (;;) {
        const float elapsed = static_cast<float>(Time::time - scrollStart);
        // Position is computed from the elapsed time and not added up per frame, so the frame rate
        // does not change the speed. Capping the time at the duration keeps a long last frame from
        // overshooting.
        if (RectTransform* c = creditsScrollContent.Get())
            c->anchoredPosition = glm::vec2(0.0f, std::min(elapsed, duration) * scrollPixelsPerSecond - viewportHeight);
        if (elapsed >= duration) break;
        co_await NextFrame{};
    }
}

// Nothing restarts a sequence when the panel is enabled again; it has to be played from its
// beginning.
void CreditsUI::OnDisable() { StopAllRoutines(); }

} // namespace bm
