/*
 * Holds a texture's size and sampling settings and turns the settings into GL parameters. The
 * setters only raise samplingDirty_, so they need no bound texture; a subclass calls
 * ApplySampling() with its texture bound and lowers the flag itself.
 */
#include "engine/render/Texture.h"

#include "engine/render/GLInternal.h"

namespace bm {

Texture::Texture(int width, int height, FilterMode filter, TextureWrapMode wrap)
    : width_(width), height_(height), filter_(filter), wrap_(wrap) {}

Texture::~Texture() = default;

glm::vec4 Texture::TexelSize() const {
    // A side of 0 or less counts as 1, which keeps the reciprocals finite.
    float w = static_cast<float>(width_ > 0 ? width_ : 1);
    float h = static_cast<float>(height_ > 0 ? height_ : 1);
    return {1.0f / w, 1.0f / h, w, h};
}

void Texture::SetFilterMode(FilterMode mode) {
    if (mode != filter_) samplingDirty_ = true;
    filter_ = mode;
}

void Texture::SetWrapMode(TextureWrapMode mode) {
    if (mode != wrap_) samplingDirty_ = true;
    wrap_ = mode;
}

void Texture::ApplySampling() const {
    GLint filter = filter_ == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    GLint wrap = wrap_ == TextureWrapMode::Repeat ? GL_REPEAT
                 : wrap_ == TextureWrapMode::Mirror ? GL_MIRRORED_REPEAT
                                                    : GL_CLAMP_TO_EDGE;
    // GL's default minifying filter expects mipmaps and would leave a texture with level 0 alone
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

} // namespace bm
