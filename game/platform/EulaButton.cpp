/*
 * Makes the terms object's visibility follow a stored preference: Start sets it from the saved
 * value, and Accept changes both together.
 */
#include "game/platform/EulaButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/data/Prefs.h"
#include "engine/ui/Button.h"

namespace bm {

BM_REGISTER_COMPONENT(EulaButton, Behaviour) {
    t.Field("tosObject", &EulaButton::tosObject);
    t.Message("Accept", &EulaButton::Accept);
}

// Exactly 1 counts as accepted; an absent preference reads as 0 and does not.
bool EulaButton::IsAccepted() { return Prefs::GetInt(AcceptedPref, 0) == 1; }

void EulaButton::Start() {
    if (GameObject* tos = tosObject.Get()) tos->SetActive(!IsAccepted());
    // Without a Button on the same object no click is wired, and the message remains a way to
    // accept.
    if (auto* button = GetComponent<Button>()) button->onClick.AddListener([this] { Accept(); }, this);
}

void EulaButton::Accept() {
    Prefs::SetInt(AcceptedPref, 1);
    if (GameObject* tos = tosObject.Get()) tos->SetActive(false);
}

} // namespace bm
