#pragma once
// SavedTexture: turns the PNG bytes of a stored painting back into a texture.

#include "engine/core/Status.h"
#include "engine/render/Texture2D.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace bm {

class SavedTexture {
public:
    // A new texture of width x height holding the decoded picture (uploaded, so a GL
    // context must exist). The picture is decoded before any texture memory is taken, and
    // must be exactly width x height. Bytes that are not a readable image of that size
    // leave the texture transparent, with a warning; a stored size larger than any
    // picture can be gives a 1 x 1 texture.
    // The same, failing (with the reason) instead of giving a blank texture; a size of 0
    // fails too.
    static Result<std::shared_ptr<Texture2D>> TryDecode(const std::vector<uint8_t>& bytes, int32_t width, int32_t height,
                                                        TextureFormat format = TextureFormat::RGBA32);
    static std::shared_ptr<Texture2D> Decode(const std::vector<uint8_t>& bytes, int32_t width, int32_t height,
                                             TextureFormat format = TextureFormat::RGBA32);
};

} // namespace bm
