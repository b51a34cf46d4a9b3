/*
 * Edits a string from keyboard input and shows it through a text component, a placeholder and a
 * caret. Every change ends in Set, which filters the characters, stores the result, refreshes the
 * display and then notifies. Selection starts an edit, OnUpdateSelected feeds keys into it while
 * focused_ is set, and EndEdit closes it. Clearing focused_ there makes a following deselection or
 * disable skip a second end. LateUpdate creates, blinks and places the caret from the text's
 * generated lines.
 */
#include "engine/ui/InputField.h"

#include "engine/core/Component.h"
#include "engine/core/Time.h"
#include "engine/core/Reflection.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObject.h"

#include <SDL.h>

#include <cmath>

namespace bm {

BM_REGISTER_ENUM(InputContentType, {{"Standard", InputContentType::Standard}, {"IntegerNumber", InputContentType::IntegerNumber}, {"DecimalNumber", InputContentType::DecimalNumber}});
BM_REGISTER_ENUM(InputLineType, {{"SingleLine", InputLineType::SingleLine}, {"MultiLineNewline", InputLineType::MultiLineNewline}});

struct InputFieldFields {
    static constexpr std::string InputField::*text = &InputField::text_;
};

BM_REGISTER_COMPONENT(InputField, Selectable) {
    t.Field("textComponent", &InputField::textComponent);
    t.Field("placeholder", &InputField::placeholder);
    t.Field("text", InputFieldFields::text);
    t.Field("characterLimit", &InputField::characterLimit);
    t.Field("contentType", &InputField::contentType);
    t.Field("lineType", &InputField::lineType);
    t.Field("caretBlinkRate", &InputField::caretBlinkRate);
    t.Field("caretColor", &InputField::caretColor);
    t.Field("onValueChanged", &InputField::onValueChanged);
    t.Field("onEndEdit", &InputField::onEndEdit);
    t.Field("onSelect", &InputField::onSelect);
    t.Field("onDeselect", &InputField::onDeselect);
}

namespace {
// The platform keyboard follows the focus (SDL shows it on phones; desktops type anyway).
void SetTextInput(bool on) {
    // Without a running video subsystem there is no text input to switch, so a headless run skips
    // the SDL calls.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (on) SDL_StartTextInput();
    else SDL_StopTextInput();
}
} // namespace

void InputField::Awake() {
    Selectable::Awake();
    // Typed markup must show as plain characters, and the caret follows the text as stored.
    if (Text* t = textComponent.Get()) t->richText = false;
    // The field table writes text_ directly, so loaded text passes the filter and the limit here,
    // without an event.
    Set(text_, false);
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    Refresh();
}

void InputField::OnDisable() {
    // Ends the edit before the base class is disabled; the text is kept and onEndEdit still fires.
    if (focused_) EndEdit(false);
    Selectable::OnDisable();
    if (Image* c = caret_.Get()) c->gameObject()->SetActive(false);
}

bool InputField::Accepts(char32_t cp, const std::string& current) const {
    if (cp < 0x20 || cp == 0x7F) return cp == U'\n' && lineType == InputLineType::MultiLineNewline;
    switch (contentType) {
    case InputContentType::Standard: return true;
    // The minus sign is accepted only as the first character. A lone "-" passes, since it is a
    // step on the way to a number, so listeners must not assume that the text parses.
    case InputContentType::IntegerNumber: return (cp >= U'0' && cp <= U'9') || (cp == U'-' && current.empty());
    case InputContentType::DecimalNumber:
        if (cp >= U'0' && cp <= U'9') return true;
        if (cp == U'-') return current.empty();
        // One decimal point at most: "1.2.3" is kept as "1.23".
        if (cp == U'.') return current.find('.') == std::string::npos;
        return false;
    }
    return false;
}

void InputField::Set(const std::string& value, bool notify) {
    // Valid characters only, up to the limit.
    std::string clean;
    size_t count = 0, pos = 0;
    while (pos < value.size()) {
        char32_t cp = RichText::DecodeUtf8(value, pos);
        // Only accepted characters count towards the limit: with a limit of 3, an integer field
        // turns "1a2b3c4" into "123".
        if (characterLimit > 0 && count >= static_cast<size_t>(characterLimit)) break;
        // Tested against what has been kept so far, not the raw input, so "a-5" becomes "-5" in a
        // number field.
        if (!Accepts(cp, clean)) continue;
        RichText::AppendUtf8(clean, cp);
        ++count;
    }
    bool changed = clean != text_;
    // Assigned only after the loop, because value may refer to text_ itself, as it does in Awake.
    text_ = std::move(clean);
    Refresh();
    if (changed && notify) onValueChanged.Invoke(text_);
}

void InputField::SetText(const std::string& value) { Set(value, true); }
void InputField::SetTextWithoutNotify(const std::string& value) { Set(value, false); }

void InputField::Append(const std::string& typed) {
    std::string next = text_;
    size_t count = RichText::CountCharacters(text_), pos = 0;
    while (pos < typed.size()) {
        char32_t cp = RichText::DecodeUtf8(typed, pos);
        // A carriage return would be dropped as a control character; as a newline it survives in
        // multi-line fields.
        if (cp == U'\r') cp = U'\n';
        if (characterLimit > 0 && count >= static_cast<size_t>(characterLimit)) break;
        if (!Accepts(cp, next)) continue;
        RichText::AppendUtf8(next, cp);
        ++count;
    }
    // Input that was rejected entirely leaves the text alone and raises nothing.
    if (next != text_) Set(next, true);
}

void InputField::Backspace() {
    if (text_.empty()) return;
    size_t n = RichText::CountCharacters(text_);
    // Cuts at a character boundary, not a byte: "aé" is three bytes and two characters, so the cut
    // falls at byte 1 and leaves "a".
    Set(text_.substr(0, RichText::ByteOffsetOfCharacter(text_, n - 1)), true);
}

void InputField::OnPointerClick(PointerEventData& e) {
    // A click during an edit is ignored, so it cannot replace the text that escape restores.
    if (e.button == 0 && IsInteractable() && !focused_) Select();
}

void InputField::OnSelect(BaseEventData& e) {
    Selectable::OnSelect(e);
    if (!IsInteractable()) return;
    focused_ = true;
    focusTime_ = Time::unscaledTime;
    // Saved before onSelect runs, so escape also undoes a change made by a listener.
    textBeforeEdit_ = text_;
    SetTextInput(true);
    onSelect.Invoke(text_);
    Refresh();
}

void InputField::OnDeselect(BaseEventData& e) {
    Selectable::OnDeselect(e);
    if (focused_) EndEdit(false);
    onDeselect.Invoke(text_);
}

void InputField::EndEdit(bool restore) {
    focused_ = false;
    SetTextInput(false);
    // With focused_ already false, the refresh inside Set can show the placeholder again.
    // onValueChanged fires here if the text differs, ahead of onEndEdit.
    if (restore) Set(textBeforeEdit_, true);
    Refresh();
    onEndEdit.Invoke(text_);
}

void InputField::OnUpdateSelected(BaseEventData&) {
    if (!focused_) return;
    if (Input::GetKeyDown("escape")) {
        EndEdit(true);
        // An onEndEdit listener may have moved the selection elsewhere; it is cleared only while
        // this field still holds it.
        if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == gameObject()) es->SetSelectedGameObject(nullptr);
        return;
    }
    // Within one frame, backspace acts on the old text, then typed characters are added, and
    // return comes last so that onEndEdit receives them.
    if (Input::GetKeyDown("backspace")) Backspace();
    const std::string& typed = Input::inputString();
    if (!typed.empty()) Append(typed);
    if (Input::GetKeyDown("return") || Input::GetKeyDown("keypad enter")) {
        if (lineType == InputLineType::MultiLineNewline) {
            Append("\n");
        } else {
            EndEdit(false);
            if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == gameObject()) es->SetSelectedGameObject(nullptr);
        }
    }
}

void InputField::Refresh() {
    if (Text* t = textComponent.Get()) t->text = text_;
    if (Graphic* p = placeholder.Get()) p->SetEnabled(text_.empty() && !focused_);
}

void InputField::LateUpdate() {
    Text* t = textComponent.Get();
    if (!t || !t->rectTransform()) return;
    if (!focused_) {
        if (Image* c = caret_.Get()) c->gameObject()->SetActive(false);
        return;
    }
    Image* caret = caret_.Get();
    if (!caret) {
        GameObject* go = CreateUIObject("Caret", t->rectTransform());
        caret = go->AddComponent<Image>();
        // The caret must not catch pointer events meant for the field.
        caret->raycastTarget = false;
        caret_.Reset(caret);
    }
    caret->color = caretColor;
    // Counted from the moment of focus, so the caret starts visible. At 0.85 blinks per second a
    // cycle lasts about 1.18 s, the first half of it shown; a rate of 0 or less keeps the caret
    // on.
    bool on = caretBlinkRate <= 0.0f || std::fmod((Time::unscaledTime - focusTime_) * caretBlinkRate, 1.0) < 0.5;
    caret->gameObject()->SetActive(true);
    caret->SetEnabled(on);
    // After the last glyph, or at the start of the line when empty.
    const TextGenerator& gen = t->generator();
    Rect r = t->rectTransform()->rect();
    float lineHeight = static_cast<float>(t->fontSize) * 1.2f;
    glm::vec2 pos{r.x + 1.0f, r.y + r.height - lineHeight * 0.5f};
    if (!gen.lines().empty()) {
        size_t last = gen.visibleLineCount() > 0 ? gen.visibleLineCount() - 1 : 0;
        const TextLine& line = gen.lines()[last];
        lineHeight = line.height;
        // The slack left of the line plus the line itself: a 50 wide line in a 200 wide rect with
        // a fraction of 0.5 ends at 75 + 50 = 125.
        float x = (r.width - line.width) * HorizontalFraction(t->alignment) + line.width;
        if (!text_.empty() && text_.back() == ' ') x += static_cast<float>(t->fontSize) * 0.3f;
        float shown = gen.lines()[last].top + line.height;
        // Top edge of the text block, measured up from the rect's bottom. With height 100, shown
        // 40 and a fraction of 0.5 it is 70; a line with top 20 and height 20 then has its centre
        // at 40.
        float blockTop = r.height - (r.height - shown) * VerticalFractionFromTop(t->alignment);
        pos = {r.x + x + 1.0f, r.y + blockTop - line.top - line.height * 0.5f};
    }
    RectTransform* crt = caret->rectTransform();
    // Centred anchors and pivot make anchoredPosition an offset from the rect's centre, hence the
    // subtraction below.
    crt->anchorMin = crt->anchorMax = crt->pivot = glm::vec2(0.5f);
    crt->sizeDelta = {2.0f, lineHeight * 0.9f};
    crt->anchoredPosition = pos - r.center();
}

} // namespace bm
