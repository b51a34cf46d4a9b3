// Paints the simple canvases whose colour histograms ship as the default histograms and
// writes them, in the text form, to the given folder (one "<name>.json" per canvas):
//
//   brushmonger_phists assets/resources/defaultPhists [width height]
//
// The canvas size must be the easel canvas's (default 1024 x 768), since a canvas is
// compared using its own pixels-per-chunk count. scripts/make-default-phists builds and
// runs it over the committed folder.

#include "engine/core/Color.h"
#include "game/evaluation/HistogramEvaluator.h"
#include "game/evaluation/ImageSample.h"

#include <fmt/format.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using bm::Color;

struct Canvas {
    std::string name;
    std::function<Color(float u, float v)> paint; // u, v in 0..1, v = 0 at the bottom
};

const Color White{1, 1, 1}, Black{0, 0, 0}, Red{1, 0, 0}, Blue{0, 0, 1}, Yellow{1, 1, 0}, Green{0, 0.8f, 0},
    SkyBlue{0.5f, 0.7f, 1}, DarkGreen{0, 0.4f, 0}, Orange{1, 0.5f, 0}, Purple{0.5f, 0, 0.7f};

std::vector<Canvas> Canvases() {
    return {
        {"flat-white", [](float, float) { return White; }},
        {"flat-black", [](float, float) { return Black; }},
        {"flat-red", [](float, float) { return Red; }},
        {"flat-blue", [](float, float) { return Blue; }},
        {"stripes-vertical",
         [](float u, float) {
             static const Color bands[] = {Red, Orange, Yellow, Green, Blue, Purple};
             return bands[std::min(5, static_cast<int>(u * 6))];
         }},
        {"stripes-horizontal", [](float, float v) { return static_cast<int>(v * 8) % 2 == 0 ? Black : White; }},
        {"sky-and-ground",
         [](float u, float v) {
             const float du = (u - 0.75f) * 4.0f / 3.0f, dv = v - 0.75f; // a round sun in a 4:3 frame
             if (du * du + dv * dv < 0.01f) return Yellow;
             if (v > 0.35f) return SkyBlue;
             return v > 0.3f ? DarkGreen : Green;
         }},
    };
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 4) {
        fmt::print(stderr, "usage: {} OUTPUT_FOLDER [WIDTH HEIGHT]\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const int width = argc == 4 ? std::atoi(argv[2]) : 1024;
    const int height = argc == 4 ? std::atoi(argv[3]) : 768;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);

    for (const Canvas& canvas : Canvases()) {
        bm::ImageSample sample;
        sample.width = width;
        sample.colors.reserve(static_cast<size_t>(width) * static_cast<size_t>(std::max(height, 0)));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                sample.colors.push_back(canvas.paint((x + 0.5f) / static_cast<float>(width), (y + 0.5f) / static_cast<float>(height)));
        auto histogram = bm::HistogramEvaluator::Create(sample);
        if (!histogram) {
            fmt::print(stderr, "{}: {}\n", canvas.name, histogram.message());
            return 1;
        }
        histogram->histogram.id = "default-" + canvas.name;
        const std::filesystem::path file = folder / (canvas.name + ".json");
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << histogram->ToText() << '\n';
        if (!out) {
            fmt::print(stderr, "cannot write {}\n", file.string());
            return 1;
        }
        fmt::print("{}\n", file.string());
    }
    return 0;
}
