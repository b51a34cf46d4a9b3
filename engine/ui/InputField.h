#pragma once
// InputField: a one-line (or multi-line) text box. Selecting it (pressing it) starts editing:
// typed text (Input::inputString, from SDL text input or a script) is appended, "backspace"
// removes the last character, "return" ends editing of a single-line field (a new line in a
// multi-line one), "escape" ends editing and restores the text from before. The caret stays at
// the end of the text and blinks. Deselecting ends editing too.
//
// Events: onValueChanged(text) on every change, onSelect(text) when editing starts,
// onDeselect(text) when the field loses the selection, onEndEdit(text) when editing ends.
// characterLimit (0 = none) counts characters, not bytes. Control characters are dropped;
// IntegerNumber and DecimalNumber fields take only what such a number may hold.

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

#include <string>

namespace bm {

class Text;
class Image;

enum class InputContentType { Standard, IntegerNumber, DecimalNumber };
enum class InputLineType { SingleLine, MultiLineNewline };

class InputField : public Selectable, public IPointerClickHandler, public IUpdateSelectedHandler {
public:
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    int characterLimit = 0;
    InputContentType contentType = InputContentType::Standard;
    InputLineType lineType = InputLineType::SingleLine;
    float caretBlinkRate = 0.85f; // blinks per second
    Color caretColor{0.2f, 0.2f, 0.2f, 1.0f};

    UIEvent<std::string> onValueChanged;
    UIEvent<std::string> onEndEdit;
    UIEvent<std::string> onSelect;
    UIEvent<std::string> onDeselect;

    const std::string& text() const { return text_; }
    // Replaces the text (cut to the limit); raises onValueChanged when it changes.
    void SetText(const std::string& value);
    void SetTextWithoutNotify(const std::string& value);
    bool isFocused() const { return focused_; }

    // Appends typed text as if the user typed it (filters and the limit apply).
    void Append(const std::string& typed);
    void Backspace();

    void OnPointerClick(PointerEventData& e) override;
    void OnSelect(BaseEventData& e) override;
    void OnDeselect(BaseEventData& e) override;
    void OnUpdateSelected(BaseEventData& e) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    friend struct InputFieldFields;
    void Set(const std::string& value, bool notify);
    void EndEdit(bool restore);
    void Refresh();
    bool Accepts(char32_t cp, const std::string& current) const;

    std::string text_;
    std::string textBeforeEdit_;
    bool focused_ = false;
    double focusTime_ = 0.0;
    Ref<Image> caret_;
};

} // namespace bm
