#pragma once
// SavedTexture: turns the PNG bytes of a stored painting back into a texture.

#include "engine/render/Texture2D.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace bm {

class SavedTexture {
public:
    // A new texture of width x height holding the decoded picture (uploaded, so a GL
    // context must exist). Bytes that are not a readable image leave it transparent, with a warning.
    static std::shared_ptr<Texture2D> Decode(const std::vector<uint8_t>& bytes, int32_t width, int32_t height,
                                             TextureFormat format = TextureFormat::RGBA32);
};

} // namespace bm
