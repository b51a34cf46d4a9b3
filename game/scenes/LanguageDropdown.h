#pragma once
// LanguageDropdown: the settings panel's choice of language. `languages` holds the language
// keys in the order of the Dropdown's options on the same object. When it starts, the
// dropdown shows the translation store's current language; a choice loads that language and
// stores it under "Language".

#include "engine/core/Behaviour.h"

#include <string>
#include <vector>

namespace bm {

class LanguageDropdown : public Behaviour {
public:
    std::vector<std::string> languages;

    void Start() override;
};

} // namespace bm
