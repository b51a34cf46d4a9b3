#pragma once
// EaselPalette: the easel's 24 paint colours in button order, one list in data that both the
// easel screen's palette buttons (written from it by the scene generator) and the evaluation
// read: the built-in resource "Painting/Palette",
//   {"colors": [{"name": "Black", "color": [0, 0, 0, 1]}, ...]}.
//
//   auto palette = EaselPalette::Load();
//   std::vector<Color> evaluation = palette->EvaluationColors();   // white ground first
//
// The order is the colour order of the evaluation (ColorIndex 1 to 24); the default
// histograms were counted with these colours.

#include "engine/core/Color.h"
#include "engine/core/Status.h"

#include <string>
#include <string_view>
#include <vector>

namespace bm {

struct EaselPalette {
    static constexpr const char* ResourcePath = "Painting/Palette";

    struct Entry {
        std::string name;
        Color color;
    };
    std::vector<Entry> colors;

    // White (1, 1, 1, 1) followed by the palette: the evaluation's 25 colours.
    std::vector<Color> EvaluationColors() const;

    // Parses and checks the list: exactly ColorIndex::Count - 1 entries, each named, with four
    // components in [0, 1].
    static Result<EaselPalette> Parse(std::string_view text);
    // Reads ResourcePath from the built-in resources.
    static Result<EaselPalette> Load();
};

} // namespace bm
