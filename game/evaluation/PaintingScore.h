#pragma once
// PaintingScore: the measures of one painting, the only thing customers and critics judge.
// Measures are in 0..1 unless noted. Field names and order are also those of the saved game.

#include <cstdint>
#include <string>
#include <vector>

namespace bm {

struct PaintingScore {
    bool valid = false;              // false in the provisional score shown while evaluating
    float originality = 0;           // smallest histogram difference to earlier and default canvases
    float colorComplexity = 0;       // colour islands / 100
    float complementaryColor = 0;    // 1 when the two main colours are complementary partners
    float brushLength = 0;           // median stroke length / 1000
    float brushTime = 0;             // median stroke duration (s) * 0.25
    float brushVelocity = 0;         // total stroke length / total duration / 13000
    float timeSpent = 0;             // seconds at the easel
    float brushStrokes = 0;          // strokes / 50
    float basePrice = 0;             // currency units: timeSpent / 1.5
    std::string name;                // the title; empty until named
    std::vector<float> colorDominance; // share of the counted pixels per colour index; empty while provisional
    int32_t frameLevel = 0;          // frame upgrades bought

    // Diagnostic text: name, valid, the measures, one line per colour share and the base
    // price, one per line. complementaryColor and frameLevel are not part of it.
    std::string ToString() const;

    friend bool operator==(const PaintingScore&, const PaintingScore&) = default;
};

} // namespace bm
