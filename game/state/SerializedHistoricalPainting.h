#pragma once
// SerializedHistoricalPainting: a sold painting, kept for the ending. `price` and
// `wasSold` are part of the stored form but nothing sets them.

#include "engine/render/Texture2D.h"
#include "game/evaluation/PaintingScore.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace bm {

struct SerializedHistoricalPainting {
    enum class Act : int32_t { Unknown = 0, Act1 = 1, Act2 = 2, Act3 = 3 };

    std::vector<uint8_t> bytes; // PNG
    int32_t width = 0;
    int32_t height = 0;
    PaintingScore score;
    Act actMadeIn = Act::Unknown;
    bool isLandscape = false;
    int32_t price = 0;
    bool wasSold = false;

    // The picture as a new texture with the default sampling.
    std::shared_ptr<Texture2D> GetTexture() const;

    // The act a painting sold in the scene `sceneName` was made in: "Act1.1" → Act1,
    // "Act2.1"/"Act2.2" → Act2, "Act3.1" to "Act3.4" → Act3, anything else → Unknown.
    static Act ActOfScene(const std::string& sceneName);
};

} // namespace bm
