/*
 * Decodes the stored picture through SavedTexture, which substitutes a blank texture for
 * unreadable bytes.
 */
#include "game/state/SerializedPainting.h"

#include "game/state/SavedTexture.h"

namespace bm {

std::shared_ptr<Texture2D> SerializedPainting::GetTexture() const { return SavedTexture::Decode(bytes, width, height); }

} // namespace bm
