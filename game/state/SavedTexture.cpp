#include "game/state/SavedTexture.h"

#include "engine/core/Log.h"
#include "engine/render/ImageCodec.h"

namespace bm {

std::shared_ptr<Texture2D> SavedTexture::Decode(const std::vector<uint8_t>& bytes, int32_t width, int32_t height,
                                                TextureFormat format) {
    const bool possible = width >= 0 && height >= 0 && width <= ImageCodec::MaxImageSide &&
                          height <= ImageCodec::MaxImageSide &&
                          static_cast<long long>(width) * height <= ImageCodec::MaxImagePixels;
    if (!possible) {
        Log::Warning("A saved painting claims {} x {} pixels, more than a picture can have", width, height);
        return std::make_shared<Texture2D>(1, 1, format);
    }
    Result<DecodedImage> image = ImageCodec::Decode(bytes);
    if (!image) {
        Log::Warning("A saved painting could not be decoded: {}", image.message());
        return std::make_shared<Texture2D>(width, height, format);
    }
    if (image->width != width || image->height != height) {
        Log::Warning("A saved painting could not be decoded: its picture is {} x {} pixels, its record says {} x {}",
                     image->width, image->height, width, height);
        return std::make_shared<Texture2D>(width, height, format);
    }
    auto texture = std::make_shared<Texture2D>(width, height, format);
    texture->SetPixels32(image->pixels);
    texture->Apply();
    return texture;
}

} // namespace bm
