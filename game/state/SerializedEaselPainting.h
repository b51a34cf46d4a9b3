#pragma once
// SerializedEaselPainting: the painting on the easel, as stored in the saved game.
// Without a painting: no bytes, size 0 x 0, no stroke record, hasPainting false.

#include "game/painting/SerializedStrokeRecord.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace bm {

struct SerializedEaselPainting {
    std::vector<uint8_t> bytes; // PNG of the canvas; empty without a painting
    int32_t width = 0;
    int32_t height = 0;
    std::optional<SerializedStrokeRecord> strokeRecord;
    bool hasPainting = false;
};

} // namespace bm
