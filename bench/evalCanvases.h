#pragma once
// Canvases for the evaluation benchmarks, 1024 x 768 like the easel canvas, and a
// 25-colour palette (white first).

#include "engine/core/Color.h"
#include "game/evaluation/ImageSample.h"

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace bm::evalbench {

constexpr int Width = 1024;
constexpr int Height = 768;

inline const std::vector<Color>& Palette() {
    static const std::vector<Color> palette = {
        {1, 1, 1},          {0, 0, 0},          {0.5f, 0.5f, 0.5f}, {0.75f, 0.75f, 0.75f}, {0.4f, 0.26f, 0.13f},
        {0.6f, 0.4f, 0.2f}, {0.8f, 0.6f, 0.4f}, {0.5f, 0, 0},       {1, 0, 0},             {1, 0.6f, 0.7f},
        {1, 0.5f, 0},       {0.7f, 0.6f, 0},    {1, 1, 0},          {0, 0.4f, 0},          {0, 0.8f, 0},
        {0.6f, 1, 0.6f},    {0, 0, 0.5f},       {0, 0, 1},          {0.5f, 0.7f, 1},       {0.3f, 0, 0.4f},
        {0.5f, 0, 0.7f},    {0.8f, 0.6f, 1},    {0.5f, 0, 0.5f},    {1, 0, 1},             {1, 0.6f, 1},
    };
    return palette;
}

inline ImageSample Blank() {
    ImageSample s;
    s.width = Width;
    s.colors.assign(static_cast<size_t>(Width) * Height, Palette()[0]);
    return s;
}

// One untouched white canvas.
inline ImageSample Flat() { return Blank(); }

// Forty round-brush strokes of palette colours wandering over the white ground.
inline ImageSample Typical() {
    ImageSample s = Blank();
    std::mt19937 rng(7);
    auto uniform = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
    for (int stroke = 0; stroke < 40; ++stroke) {
        const Color color = Palette()[static_cast<size_t>(std::uniform_int_distribution<int>(1, 24)(rng))];
        const float radius = uniform(4, 30);
        float x = uniform(0, Width), y = uniform(0, Height), heading = uniform(0, 6.283f);
        for (int step = 0; step < 60; ++step) {
            heading += uniform(-0.4f, 0.4f);
            x += 6 * std::cos(heading);
            y += 6 * std::sin(heading);
            const int r = static_cast<int>(radius);
            for (int dy = -r; dy <= r; ++dy)
                for (int dx = -r; dx <= r; ++dx) {
                    const int px = static_cast<int>(x) + dx, py = static_cast<int>(y) + dy;
                    if (dx * dx + dy * dy > r * r || px < 0 || py < 0 || px >= Width || py >= Height) continue;
                    s.colors[static_cast<size_t>(px) + static_cast<size_t>(py) * Width] = color;
                }
        }
    }
    return s;
}

// Every pixel a random palette colour: regions of a pixel or two, so the scan hits the
// region cap after a few rows.
inline ImageSample Noisy() {
    ImageSample s = Blank();
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> pick(0, 24);
    for (Color& c : s.colors) c = Palette()[static_cast<size_t>(pick(rng))];
    return s;
}

inline ImageSample ByName(const std::string& name) {
    if (name == "flat") return Flat();
    if (name == "typical") return Typical();
    return Noisy();
}

} // namespace bm::evalbench
