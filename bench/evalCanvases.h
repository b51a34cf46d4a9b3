#pragma once
// Canvases for the evaluation benchmarks, of the paint layer size of the source tree's
// assets like the easel canvas, and a 25-colour palette (white first).

#include "engine/core/Color.h"
#include "engine/data/Paths.h"
#include "game/evaluation/ImageSample.h"
#include "game/painting/PaintLayerSize.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace bm::evalbench {

// The easel canvas's size; points Paths at the source tree's assets.
inline const PaintLayerSize& Size() {
    static const PaintLayerSize size = [] {
        Paths::SetAssetsPath(BRUSHMONGER_SOURCE_ASSETS);
        auto loaded = PaintLayerSize::Load();
        if (!loaded) {
            fmt::print(stderr, "{}\n", loaded.message());
            std::abort();
        }
        return *loaded;
    }();
    return size;
}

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
    s.width = Size().width;
    s.colors.assign(static_cast<size_t>(Size().width) * static_cast<size_t>(Size().height), Palette()[0]);
    return s;
}

// One untouched white canvas.
inline ImageSample Flat() { return Blank(); }

// Forty round-brush strokes of palette colours wandering over the white ground.
inline ImageSample Typical() {
    ImageSample s = Blank();
    const int width = Size().width, height = Size().height;
    std::mt19937 rng(7);
    auto uniform = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
    for (int stroke = 0; stroke < 40; ++stroke) {
        const Color color = Palette()[static_cast<size_t>(std::uniform_int_distribution<int>(1, 24)(rng))];
        const float radius = uniform(4, 30);
        float x = uniform(0, static_cast<float>(width)), y = uniform(0, static_cast<float>(height)), heading = uniform(0, 6.283f);
        for (int step = 0; step < 60; ++step) {
            heading += uniform(-0.4f, 0.4f);
            x += 6 * std::cos(heading);
            y += 6 * std::sin(heading);
            const int r = static_cast<int>(radius);
            for (int dy = -r; dy <= r; ++dy)
                for (int dx = -r; dx <= r; ++dx) {
                    const int px = static_cast<int>(x) + dx, py = static_cast<int>(y) + dy;
                    if (dx * dx + dy * dy > r * r || px < 0 || py < 0 || px >= width || py >= height) continue;
                    s.colors[static_cast<size_t>(px) + static_cast<size_t>(py) * static_cast<size_t>(width)] = color;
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
