#pragma once
// Save records with every field set to a value other than its default, and the save file
// of the first format.

#include "engine/core/Color.h"
#include "game/state/SaveData.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace bm::test {

inline PaintingScore FullScore(float seed) {
    PaintingScore s;
    s.valid = true;
    s.originality = 0.11f + seed;
    s.colorComplexity = 0.12f + seed;
    s.complementaryColor = 1.0f;
    s.brushLength = 0.13f + seed;
    s.brushTime = 0.14f + seed;
    s.brushVelocity = 0.15f + seed;
    s.timeSpent = 42.5f + seed;
    s.brushStrokes = 0.16f + seed;
    s.basePrice = 28.3f + seed;
    s.name = "Still life " + std::to_string(static_cast<int>(seed * 100));
    for (int i = 0; i < 25; ++i) s.colorDominance.push_back(static_cast<float>(i) / 300.0f + seed);
    s.frameLevel = 2;
    return s;
}

inline std::vector<uint8_t> FakePng(uint8_t fill, size_t size) {
    std::vector<uint8_t> bytes = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
    bytes.resize(size, fill);
    return bytes;
}

inline SaveData FullSave() {
    using SerializedStroke = SerializedStrokeRecord::SerializedStroke;
    SaveData d;
    d.CanContinue = true;
    d.money = -1234;
    d.fame = {0.0f, 0.1f, 0.25f, 0.3f, 0.7f, 0.5f, 0.6f, 0.95f, 1.0f};
    d.sceneName = "Act2.2";

    d.easelPainting.bytes = FakePng(7, 300);
    d.easelPainting.width = 1024;
    d.easelPainting.height = 768;
    SerializedStrokeRecord record;
    record.RequiredDistance = 12.5f;
    record.stroke = SerializedStroke{1.5f, 20.25f, 96.0f};
    record.previousControlPoint = SerializedVector{1.0f, 2.0f, 0.5f};
    record.currentControlPoint = SerializedVector{3.0f, 4.0f, -0.5f};
    record.strokes = {SerializedStroke{0.5f, 3.0f, 40.0f}, SerializedStroke{1.5f, 20.25f, 96.0f}};
    d.easelPainting.strokeRecord = record;
    d.easelPainting.hasPainting = true;

    for (int i = 0; i < 2; ++i) {
        SerializedPainting p;
        p.bytes = FakePng(static_cast<uint8_t>(10 + i), 200 + i);
        p.width = 640 + i;
        p.height = 480 - i;
        p.isLandscape = i == 0;
        p.index = i * 3;
        p.score = FullScore(0.01f * static_cast<float>(i + 1));
        d.scenePaintings.push_back(p);
    }
    SerializedHistoricalPainting h;
    h.bytes = FakePng(99, 150);
    h.width = 320;
    h.height = 200;
    h.score = FullScore(0.05f);
    h.actMadeIn = SerializedHistoricalPainting::Act::Act3;
    h.isLandscape = true;
    h.price = 77;
    h.wasSold = true;
    d.historicalPaintings = {h};
    d.sprayToolUnlocked = true;
    d.lazyToolUnlocked = true;
    d.Hints = std::vector<SingleFireNotification>{{"0f2a-guid", true}, {"77c1-guid", false}};
    d.runningBalance = SerializedBalance{{{"Sales", {{"Dawn", 120, 20812, 43200123}, {"Harbour", 80, 20812, 50000000}}},
                                          {"Upgrades", {{"frame", -30, 20812, 45000000}}}}};
    d.lastWeekBudget = SerializedBalance{{{"Rent", {{"n/a", -20, 20811, 1}}}}};
    return d;
}

// A save written before the format had versions; it must always load. It holds FullSave()
// with money 1234, the steady pen locked, and real PNG pictures whose pixel (x, y), counted
// from the bottom left, is FirstFormatPixel(x, y, b): the easel 12 x 8 (b 1), the walls
// 8 x 6 (b 2) and 6 x 8 (b 3), the sold painting 5 x 3 (b 4).
inline std::filesystem::path FirstFormatSave() {
    return std::filesystem::path(BRUSHMONGER_SOURCE_ASSETS).parent_path() / "tests/game/state/fixtures/save-v1.sav";
}

inline Color32 FirstFormatPixel(int x, int y, uint8_t b) {
    return Color32{static_cast<uint8_t>(x * 20), static_cast<uint8_t>(y * 30), b, 255};
}

} // namespace bm::test
