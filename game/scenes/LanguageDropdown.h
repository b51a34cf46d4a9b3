#pragma once
// LanguageDropdown: the settings panel's language menu, on the object of a Dropdown. When it
// starts it fills the dropdown with the names of the translation store's languages sorted by
// name and selects the loaded language (else the first primary one). Picking an option
// finds the language of that name, stores its key under "Language" and loads it.

#include "engine/core/Behaviour.h"

namespace bm {

class LanguageDropdown : public Behaviour {
public:
    void Start() override;
    void OnLanguagePicked(int index);
};

} // namespace bm
