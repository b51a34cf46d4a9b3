#pragma once
// Dropdown: shows the chosen option in captionText; a click opens a list made from
// `templateRect` (an inactive object under the dropdown holding one item: a Toggle with a
// Text under it): one item per option, the chosen one on. Choosing an item sets the value,
// raises onValueChanged(index) and closes the list; a click anywhere else closes it too.
// The list is drawn over the rest of its canvas.

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

#include <string>
#include <vector>

namespace bm {

class Text;
class RectTransform;

struct DropdownOption {
    std::string text;
};

class Dropdown : public Selectable, public IPointerClickHandler {
public:
    Ref<RectTransform> templateRect;
    Ref<Text> captionText;
    std::vector<DropdownOption> options;
    UIEvent<int> onValueChanged;

    int value() const { return value_; }
    // Clamped to the options; raises onValueChanged when it changes.
    void SetValue(int v);
    void SetValueWithoutNotify(int v);
    void RefreshShownValue();

    void Show();
    void Hide();
    bool isExpanded() const { return static_cast<bool>(list_); }
    // The open list's root, or null.
    GameObject* list() const { return list_.Get(); }

    void OnPointerClick(PointerEventData& e) override;
    void Start() override;
    void OnDisable() override;

private:
    friend struct DropdownFields;
    void Set(int v, bool notify);

    int value_ = 0;
    Ref<GameObject> list_;
    Ref<GameObject> blocker_;
};

} // namespace bm
