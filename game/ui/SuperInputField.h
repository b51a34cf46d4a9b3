#pragma once
// SuperInputField: a text field that grows its panels with its text: on every change (and at
// start) the parent gets twice the text's preferred height (clamped to 80..800) plus 10, and
// the grandparent keeps its padding around the parent.

#include "engine/ui/InputField.h"

namespace bm {

class SuperInputField : public InputField {
public:
    float parentPadding = 0.0f;

    void Start() override;
    // Resizes the panels for the current text; returns the clamped height.
    float Resize();
};

} // namespace bm
