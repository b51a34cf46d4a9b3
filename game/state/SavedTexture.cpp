/*
 * Turns stored image bytes into an uploaded texture, checking the recorded size and then the
 * decoded one before a texture is created. TryDecode() returns the reason for the first check that
 * fails; Decode() logs that reason and gives a blank texture instead, so its callers need no null
 * check.
 */
#include "game/state/SavedTexture.h"

#include "engine/core/Log.h"
#include "engine/render/ImageCodec.h"

#include <fmt/format.h>

namespace bm {

namespace {
// A size some picture can have (0 x 0 included: an empty record).
bool PossibleSize(int32_t width, int32_t height) {
    // Widened to long long, since the product of two int32_t sides can overflow 32 bits.
    return width >= 0 && height >= 0 && width <= ImageCodec::MaxImageSide && height <= ImageCodec::MaxImageSide &&
           static_cast<long long>(width) * height <= ImageCodec::MaxImagePixels;
}
} // namespace

Result<std::shared_ptr<Texture2D>> SavedTexture::TryDecode(const std::vector<uint8_t>& bytes, int32_t width,
                                                            int32_t height, TextureFormat format) {
    // PossibleSize() lets 0 through, so empty sizes are turned away separately.
    if (width <= 0 || height <= 0 || !PossibleSize(width, height))
        return Status::Error(fmt::format("it claims {} x {} pixels, which no picture can have", width, height));
    Result<DecodedImage> image = ImageCodec::Decode(bytes);
    if (!image) return Status::Error(fmt::format("it could not be decoded: {}", image.message()));
    if (image->width != width || image->height != height)
        return Status::Error(fmt::format("its picture is {} x {} pixels, its record says {} x {}", image->width,
                                         image->height, width, height));
    auto texture = std::make_shared<Texture2D>(width, height, format);
    texture->SetPixels32(image->pixels);
    texture->Apply();
    return texture;
}

std::shared_ptr<Texture2D> SavedTexture::Decode(const std::vector<uint8_t>& bytes, int32_t width, int32_t height,
                                                TextureFormat format) {
    auto texture = TryDecode(bytes, width, height, format);
    if (texture) return *texture;
    Log::Warning("A saved painting: {}", texture.message());
    // A plausible size is kept, 0 x 0 included; a negative or oversized one, such as -1 x 5,
    // becomes 1 x 1, so that a damaged number cannot demand a huge texture.
    return PossibleSize(width, height) ? std::make_shared<Texture2D>(width, height, format) : std::make_shared<Texture2D>(1, 1, format);
}

} // namespace bm
