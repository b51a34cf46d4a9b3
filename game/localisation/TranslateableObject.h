#pragma once
// Components that translate themselves when their tree is translated (TranslateObjectTreeOnLoad):
//   TranslateableObject     `xmlName`, the key of its text; Translate() and GetDefaultValue(),
//                           the text in the data (what the language file's entry holds)
//   TranslateableBehaviour  translates nothing itself
//   TranslateableComponent  adds a `description` for the writers of language files
//   TranslateableUIText     the text of the Text on the same object

#include "engine/core/Behaviour.h"

#include <string>

namespace bm {

class TranslateableObject : public Behaviour {
public:
    std::string xmlName;

    virtual void Translate() = 0;
    virtual std::string GetDefaultValue() const = 0;
};

class TranslateableBehaviour : public TranslateableObject {
public:
    void Translate() override {}
};

class TranslateableComponent : public TranslateableObject {
public:
    std::string description;
};

class TranslateableUIText : public TranslateableComponent {
public:
    // The Text's text = the loaded language's text of xmlName; kept when the language lacks it.
    void Translate() override;
    std::string GetDefaultValue() const override;
};

} // namespace bm
