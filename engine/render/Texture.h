#pragma once
// Texture: what Texture2D (CPU pixels + GPU copy) and RenderTexture (GPU render target)
// share: size, sampling (filter and wrap) and the GL texture the shaders sample.
//
// Texture coordinates and pixel rows both start at the bottom-left: row 0 is the bottom
// row, (0, 0) in UV space is the lower-left corner. Textures are owned through
// std::shared_ptr; a material keeps the textures it shows alive.
// Main thread only (they touch the GL context).

#include "engine/render/RenderFieldCodecs.h"
#include <glm/glm.hpp>

#include <cstdint>

namespace bm {

enum class FilterMode { Point, Bilinear };
enum class TextureWrapMode { Repeat, Clamp, Mirror };

// A rectangle of whole pixels; (x, y) is its lower-left corner.
struct RectInt {
    int x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const RectInt&, const RectInt&) = default;
    bool Contains(int px, int py) const { return px >= x && py >= y && px < x + width && py < y + height; }
};

class Texture {
public:
    virtual ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    // (1 / width, 1 / height, width, height), as shaders receive it in "<name>_TexelSize".
    glm::vec4 TexelSize() const;

    FilterMode filterMode() const { return filter_; }
    void SetFilterMode(FilterMode mode);
    TextureWrapMode wrapMode() const { return wrap_; }
    void SetWrapMode(TextureWrapMode mode);

    // The GL texture to sample, bringing the GPU copy up to date first (0 if it cannot exist).
    virtual unsigned BindableHandle() = 0;

protected:
    Texture(int width, int height, FilterMode filter, TextureWrapMode wrap);
    // Applies filter and wrap to the GL texture currently bound to GL_TEXTURE_2D.
    void ApplySampling() const;

    int width_;
    int height_;
    FilterMode filter_;
    TextureWrapMode wrap_;
    bool samplingDirty_ = true;
};

} // namespace bm
