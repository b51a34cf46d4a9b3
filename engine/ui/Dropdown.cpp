/*
 * Keeps a chosen index in step with a caption and builds a temporary list to pick from. Show
 * places a full-size blocker and a copy of the template under the root canvas, then fills the copy
 * with one toggle per option; an item's listener calls SetValue and then Hide, and the blocker's
 * click calls Hide alone. All value changes pass through Set, and list_ alone decides whether the
 * dropdown counts as open.
 */
#include "engine/ui/Dropdown.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/data/SceneLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIObject.h"

#include <algorithm>

namespace bm {

BM_REGISTER_RECORD(DropdownOption) { t.Field("text", &DropdownOption::text); }

// A friend of Dropdown, so the registration below can reach the private value_.
struct DropdownFields {
    static constexpr int Dropdown::*value = &Dropdown::value_;
};

BM_REGISTER_COMPONENT(Dropdown, Selectable) {
    t.Field("template", &Dropdown::templateRect);
    t.Field("captionText", &Dropdown::captionText);
    t.Field("options", &Dropdown::options);
    t.Field("value", DropdownFields::value);
    t.Field("onValueChanged", &Dropdown::onValueChanged);
}

void Dropdown::Start() {
    if (RectTransform* t = templateRect.Get()) t->gameObject()->SetActive(false);
    // Clamps the starting value to the options and fills the caption without raising
    // onValueChanged.
    Set(value_, false);
}

void Dropdown::OnDisable() {
    // The list and blocker hang under the root canvas, not under this object, so they have to be
    // removed explicitly.
    Hide();
    Selectable::OnDisable();
}

void Dropdown::SetValue(int v) { Set(v, true); }
void Dropdown::SetValueWithoutNotify(int v) { Set(v, false); }

void Dropdown::Set(int v, bool notify) {
    // With three options, 7 becomes 2 and -1 becomes 0; with no options the value is 0.
    int nv = options.empty() ? 0 : std::clamp(v, 0, static_cast<int>(options.size()) - 1);
    bool changed = nv != value_;
    value_ = nv;
    // Runs even when the index is unchanged, since the option texts may have changed, and before
    // the event, so listeners see the new caption.
    RefreshShownValue();
    if (changed && notify) onValueChanged.Invoke(value_);
}

void Dropdown::RefreshShownValue() {
    if (Text* c = captionText.Get()) c->text = options.empty() ? std::string() : options[static_cast<size_t>(value_)].text;
}

void Dropdown::OnPointerClick(PointerEventData& e) {
    if (e.button != 0 || !IsInteractable()) return;
    if (isExpanded()) Hide();
    else Show();
}

void Dropdown::Show() {
    if (isExpanded() || !isActiveAndEnabled()) return;
    RectTransform* templ = templateRect.Get();
    if (!templ) {
        Log::Error("Dropdown \"{}\": no template for the list", gameObject()->GetPath());
        return;
    }
    Canvas* canvas = GetComponentInParent<Canvas>();
    RectTransform* root = canvas ? canvas->rootCanvas()->rectTransform() : nullptr;
    if (!root) return;

    // A screen-wide catcher behind the list closes it on a click elsewhere.
    GameObject* blocker = CreateUIObject("Dropdown Blocker", root);
    auto* brt = static_cast<RectTransform*>(blocker->transform());
    // Anchors at opposite corners with a zero sizeDelta stretch the blocker over the whole root
    // rect.
    brt->anchorMin = glm::vec2(0.0f);
    brt->anchorMax = glm::vec2(1.0f);
    brt->sizeDelta = glm::vec2(0.0f);
    blocker->AddComponent<Image>()->color = Color::Clear();
    blocker->AddComponent<Button>()->onClick.AddListener([this] { Hide(); }, this);
    blocker_.Reset(blocker);

    GameObject* list = Instantiate(templ->gameObject(), templ->parent());
    if (!list) return;
    list->name = "Dropdown List";
    list->SetActive(true);
    auto* lrt = static_cast<RectTransform*>(list->transform());
    lrt->MoveTo(root);
    list_.Reset(list);

    Toggle* itemTemplate = list->GetComponentInChildren<Toggle>(true);
    if (!itemTemplate) {
        Log::Error("Dropdown \"{}\": the template has no item toggle", gameObject()->GetPath());
        return;
    }
    GameObject* itemObject = itemTemplate->gameObject();
    Transform* itemParent = itemObject->transform()->parent();
    for (size_t i = 0; i < options.size(); ++i) {
        GameObject* item = Instantiate(itemObject, itemParent);
        if (!item) continue;
        item->name = "Item " + std::to_string(i) + ": " + options[i].text;
        item->SetActive(true);
        if (Text* label = item->GetComponentInChildren<Text>(true)) label->text = options[i].text;
        Toggle* toggle = item->GetComponent<Toggle>();
        // Set silently and before the listener is added, so marking the current item cannot choose
        // it and close the list.
        toggle->SetIsOnWithoutNotify(static_cast<int>(i) == value_);
        int index = static_cast<int>(i);
        // The toggle's new state is ignored: clicking the item that is already chosen leaves the
        // value alone, raises no dropdown event and still closes the list.
        toggle->onValueChanged.AddListener([this, index](bool) {
            SetValue(index);
            Hide();
        }, this);
    }
    // The item inside the copied list served only as the model for the others, so it is hidden
    // once they exist.
    itemObject->SetActive(false);
}

void Dropdown::Hide() {
    if (GameObject* l = list_.Get()) Object::Destroy(l);
    if (GameObject* b = blocker_.Get()) Object::Destroy(b);
    // Cleared here, so isExpanded is false as soon as Hide returns; calling Hide on a closed
    // dropdown does nothing.
    list_.Reset();
    blocker_.Reset();
}

} // namespace bm
