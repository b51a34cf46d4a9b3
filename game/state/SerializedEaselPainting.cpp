/*
 * Decodes the stored canvas through SavedTexture, so unreadable bytes give a blank one, and sets
 * point sampling.
 */
#include "game/state/SerializedEaselPainting.h"

#include "game/state/SavedTexture.h"

namespace bm {

std::shared_ptr<Texture2D> SerializedEaselPainting::GetTexture() const {
    auto texture = SavedTexture::Decode(bytes, width, height, TextureFormat::ARGB32);
    texture->SetFilterMode(FilterMode::Point);
    return texture;
}

} // namespace bm
