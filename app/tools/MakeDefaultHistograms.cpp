// Paints the simple canvases whose colour histograms ship as the default histograms and
// writes them, in the text form, into the assets' resources folder "defaultPhists" (one
// "<name>.json" per canvas):
//
//   brushmonger_phists [ASSETS_FOLDER]      (default: the game's assets folder)
//
// The canvases are painted at the paint layer size of those assets (the resource
// "Painting/PaintLayer", PaintLayerSize), since a canvas is compared only with histograms
// that count the pixels per chunk it counts. scripts/make-default-phists builds and runs it
// over the committed assets.

#include "engine/core/Color.h"
#include "engine/data/Paths.h"
#include "game/evaluation/HistogramEvaluator.h"
#include "game/evaluation/ImageSample.h"
#include "game/painting/PaintLayerSize.h"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using bm::Color;

struct Canvas {
    std::string name;
    // u, v in 0..1 with v = 0 at the bottom; aspect = width / height.
    std::function<Color(float u, float v, float aspect)> paint;
};

const Color White{1, 1, 1}, Black{0, 0, 0}, Red{1, 0, 0}, Blue{0, 0, 1}, Yellow{1, 1, 0}, Green{0, 0.8f, 0},
    SkyBlue{0.5f, 0.7f, 1}, DarkGreen{0, 0.4f, 0}, Orange{1, 0.5f, 0}, Purple{0.5f, 0, 0.7f};

std::vector<Canvas> Canvases() {
    return {
        {"flat-white", [](float, float, float) { return White; }},
        {"flat-black", [](float, float, float) { return Black; }},
        {"flat-red", [](float, float, float) { return Red; }},
        {"flat-blue", [](float, float, float) { return Blue; }},
        {"stripes-vertical",
         [](float u, float, float) {
             static const Color bands[] = {Red, Orange, Yellow, Green, Blue, Purple};
             return bands[std::min(5, static_cast<int>(u * 6))];
         }},
        {"stripes-horizontal", [](float, float v, float) { return static_cast<int>(v * 8) % 2 == 0 ? Black : White; }},
        {"sky-and-ground",
         [](float u, float v, float aspect) {
             const float du = (u - 0.75f) * aspect, dv = v - 0.75f; // a round sun
             if (du * du + dv * dv < 0.01f) return Yellow;
             if (v > 0.35f) return SkyBlue;
             return v > 0.3f ? DarkGreen : Green;
         }},
    };
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 2) {
        fmt::print(stderr, "usage: {} [ASSETS_FOLDER]\n", argv[0]);
        return 2;
    }
    if (argc == 2) bm::Paths::SetAssetsPath(argv[1]);
    const auto size = bm::PaintLayerSize::Load();
    if (!size) {
        fmt::print(stderr, "{}\n", size.message());
        return 1;
    }
    const std::filesystem::path folder = std::filesystem::path(bm::Paths::AssetsPath()) / "resources" / "defaultPhists";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);

    const int width = size->width, height = size->height;
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    for (const Canvas& canvas : Canvases()) {
        bm::ImageSample sample;
        sample.width = width;
        sample.colors.reserve(static_cast<size_t>(width) * static_cast<size_t>(height));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                sample.colors.push_back(
                    canvas.paint((x + 0.5f) / static_cast<float>(width), (y + 0.5f) / static_cast<float>(height), aspect));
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
        fmt::print("{} ({} x {})\n", file.string(), width, height);
    }
    return 0;
}
