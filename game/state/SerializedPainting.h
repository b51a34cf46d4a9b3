#pragma once
// SerializedPainting: a painting hanging in a wall slot, as stored in the saved game.

#include "engine/render/Texture2D.h"
#include "game/evaluation/PaintingScore.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace bm {

struct SerializedPainting {
    std::vector<uint8_t> bytes; // the painting's texture as a PNG file
    int32_t width = 0;          // pixels
    int32_t height = 0;
    bool isLandscape = false;
    int32_t index = 0;          // position of its slot in the slot indexer
    PaintingScore score;

    // The picture as a new texture with the default sampling.
    std::shared_ptr<Texture2D> GetTexture() const;
};

} // namespace bm
