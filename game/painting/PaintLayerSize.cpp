/*
 * Turns the JSON text of the paint layer size into a checked pair of sides. Load fetches the text
 * and hands it to Parse, which checks each side alone and then both together. Failures come back
 * as an error Status; those from Load also name the resource.
 */
#include "game/painting/PaintLayerSize.h"

#include "engine/data/Resources.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace bm {

Result<PaintLayerSize> PaintLayerSize::Parse(std::string_view text) {
    // With exceptions switched off by the last argument, malformed text gives a discarded value
    // instead of a throw.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return Status::Error("not a JSON object");
    int64_t side[2] = {0, 0};
    const char* names[2] = {"width", "height"};
    for (int i = 0; i < 2; ++i) {
        auto it = doc.find(names[i]);
        if (it == doc.end() || !it->is_number_integer()) return Status::Error(fmt::format("\"{}\" is not an integer", names[i]));
        side[i] = it->get<int64_t>();
        if (side[i] <= 0 || side[i] % ChunkGrid != 0)
            return Status::Error(fmt::format("\"{}\" is {}, not a positive multiple of {}", names[i], side[i], ChunkGrid));
        // A longer side alone gives chunks of more than MaxPixelsPerChunk (and keeps the product below in range).
        if (side[i] > int64_t{ChunkGrid} * MaxPixelsPerChunk)
            return Status::Error(fmt::format("\"{}\" is {}, more than {}", names[i], side[i], ChunkGrid * MaxPixelsPerChunk));
    }
    // Follows the same integer steps as PixelsPerChunk, but in 64 bits: 448 x 576 gives 448 / 16 =
    // 28, 576 * 28 = 16128, 16128 / 16 = 1008.
    const int64_t perChunk = (side[1] * (side[0] / ChunkGrid)) / ChunkGrid;
    if (perChunk > MaxPixelsPerChunk)
        return Status::Error(fmt::format("{} x {} gives {} pixels per chunk, more than {}", side[0], side[1], perChunk,
                                         MaxPixelsPerChunk));
    // The casts lose nothing: a side is at most 16 * 32767 = 524272 here.
    return PaintLayerSize{static_cast<int32_t>(side[0]), static_cast<int32_t>(side[1])};
}

Result<PaintLayerSize> PaintLayerSize::Load() {
    auto text = Resources::LoadText(ResourcePath);
    if (!text) return Status::Error(fmt::format("the paint layer size \"{}\" is missing", ResourcePath));
    auto size = Parse(*text);
    if (!size) return Status::Error(fmt::format("the paint layer size \"{}\": {}", ResourcePath, size.message()));
    return size;
}

} // namespace bm
