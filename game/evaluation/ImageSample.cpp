/*
 * Copies a texture's pixels and width together, since Rows() needs both to agree.
 */
#include "game/evaluation/ImageSample.h"

#include "engine/render/Texture2D.h"

namespace bm {

ImageSample ImageSample::FromTexture(const Texture2D& texture) {
    ImageSample sample;
    sample.colors = texture.GetPixels();
    sample.width = texture.width();
    return sample;
}

} // namespace bm
