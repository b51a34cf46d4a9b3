#include "game/state/SavedTexture.h"

#include "engine/core/Log.h"

namespace bm {

std::shared_ptr<Texture2D> SavedTexture::Decode(const std::vector<uint8_t>& bytes, int32_t width, int32_t height,
                                                TextureFormat format) {
    auto texture = std::make_shared<Texture2D>(width, height, format);
    if (Status s = texture->LoadImage(bytes); !s) Log::Warning("A saved painting could not be decoded: {}", s.message());
    return texture;
}

} // namespace bm
