#pragma once
// SerializedPainting: a painting hanging in a wall slot, as stored in the saved game.

#include "game/evaluation/PaintingScore.h"

#include <cstdint>
#include <vector>

namespace bm {

struct SerializedPainting {
    std::vector<uint8_t> bytes; // the painting's texture as a PNG file
    int32_t width = 0;          // pixels
    int32_t height = 0;
    bool isLandscape = false;
    int32_t index = 0;          // position of its slot in the slot indexer
    PaintingScore score;
};

} // namespace bm
