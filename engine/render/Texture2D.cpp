/*
 * Keeps a picture as Color32 pixels in main memory and mirrors it in a GL texture on demand. Pixel
 * edits, Resize() and ReadPixels() touch only the CPU side; Apply() carries them over, and
 * BindableHandle() calls it just when there is no usable GL texture. handle_ is valid only
 * together with generation_, the context it was made in. gpuWidth_ and gpuHeight_ record the size
 * last allocated on the GPU, which may lag behind width_ and height_ until the next Apply().
 */
#include "engine/render/Texture2D.h"

#include "engine/core/Log.h"
#include "engine/render/GLInternal.h"
#include "engine/render/RenderTexture.h"

#include <algorithm>

namespace bm {

Texture2D::Texture2D(int width, int height, TextureFormat format)
    : Texture(std::max(width, 1), std::max(height, 1), FilterMode::Bilinear, TextureWrapMode::Repeat), format_(format) {
    pixels_.assign(static_cast<size_t>(width_) * height_, Color32{});
}

Texture2D::~Texture2D() { FreeGpu(); }

void Texture2D::FreeGpu() {
    // A handle from an earlier context could name a different texture in the current one, so it is
    // dropped without a delete. With handle_ at 0 no GL call is made, so repeated calls do
    // nothing.
    if (handle_ && generation_ == gl::ContextGeneration()) glDeleteTextures(1, &handle_);
    handle_ = 0;
    gpuWidth_ = gpuHeight_ = 0;
}

void Texture2D::Resize(int width, int height) { Resize(width, height, format_); }

void Texture2D::Resize(int width, int height, TextureFormat format) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    format_ = format;
    // Every entry is overwritten, even when the size stays the same. gpuWidth_ and gpuHeight_ are
    // left alone, so the next Apply() sees the difference and reallocates.
    pixels_.assign(static_cast<size_t>(width_) * height_, Color32{});
}

Color Texture2D::GetPixel(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    // In a 64 x 64 texture, (-3, 70) clamps to (0, 63) and reads entry 63 * 64 + 0 = 4032.
    return pixels_[static_cast<size_t>(y) * width_ + x].ToColor();
}

void Texture2D::SetPixel(int x, int y, const Color& c) {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    pixels_[static_cast<size_t>(y) * width_ + x] = Color32::From(c);
}

std::vector<Color> Texture2D::GetPixels() const {
    std::vector<Color> out(pixels_.size());
    std::transform(pixels_.begin(), pixels_.end(), out.begin(), [](Color32 c) { return c.ToColor(); });
    return out;
}

bool Texture2D::SetPixels(std::span<const Color> colors) {
    // Checked first because transform() writes one entry per input colour and would run past
    // pixels_ if given more.
    if (colors.size() != pixels_.size()) {
        Log::Error("Texture2D::SetPixels: {} colours for a {} x {} texture", colors.size(), width_, height_);
        return false;
    }
    std::transform(colors.begin(), colors.end(), pixels_.begin(), [](const Color& c) { return Color32::From(c); });
    return true;
}

bool Texture2D::SetPixels32(std::span<const Color32> colors) {
    if (colors.size() != pixels_.size()) {
        Log::Error("Texture2D::SetPixels32: {} colours for a {} x {} texture", colors.size(), width_, height_);
        return false;
    }
    std::copy(colors.begin(), colors.end(), pixels_.begin());
    return true;
}

void Texture2D::Apply() {
    if (handle_ && generation_ != gl::ContextGeneration()) handle_ = 0; // made by a context that is gone
    if (!handle_) {
        glGenTextures(1, &handle_);
        generation_ = gl::ContextGeneration();
        // Zeros differ from any real size, so a new handle takes the glTexImage2D path below;
        // glTexSubImage2D needs storage that is already allocated.
        gpuWidth_ = gpuHeight_ = 0;
    }
    glBindTexture(GL_TEXTURE_2D, handle_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (gpuWidth_ != width_ || gpuHeight_ != height_) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
        gpuWidth_ = width_;
        gpuHeight_ = height_;
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
    }
    // Filter and wrap belong to the GL texture object, so a newly generated one needs them
    // whatever samplingDirty_ says.
    ApplySampling();
    samplingDirty_ = false;
    gl::CheckError("Texture2D::Apply");
}

unsigned Texture2D::BindableHandle() {
    if (!handle_ || generation_ != gl::ContextGeneration()) Apply();
    // Serves a mode change on a texture that is already uploaded; after Apply() the flag is down
    // and this is skipped.
    if (samplingDirty_) {
        glBindTexture(GL_TEXTURE_2D, handle_);
        ApplySampling();
        samplingDirty_ = false;
    }
    return handle_;
}

bool Texture2D::ReadPixels(const RectInt& source, int destX, int destY) {
    gl::TargetInfo target = gl::BindTarget(RenderTexture::active());
    if (!target.valid) {
        Log::Error("Texture2D::ReadPixels: there is no target to read from");
        return false;
    }
    // Cut the rectangle to the source target and to this texture.
    int x0 = std::max({source.x, 0, source.x - destX});
    // The third term maps this texture's edge 0 back into source coordinates and matters for a
    // negative destination: with source.y 0 and destY -5, reading starts at row 5.
    int y0 = std::max({source.y, 0, source.y - destY});
    int x1 = std::min({source.x + source.width, target.width, source.x + (width_ - destX)});
    int y1 = std::min({source.y + source.height, target.height, source.y + (height_ - destY)});
    if (x0 != source.x || y0 != source.y || x1 != source.x + source.width || y1 != source.y + source.height)
        Log::Warning("Texture2D::ReadPixels: rectangle ({}, {}, {}, {}) reaches outside the {} x {} source or the {} x {} texture",
                     source.x, source.y, source.width, source.height, target.width, target.height, width_, height_);
    if (x1 <= x0 || y1 <= y0) return false;
    int w = x1 - x0, h = y1 - y0;
    // The destination shifts by what was cut off at the lower left. With source.x -10, width 32,
    // destX 40, this texture 64 wide and the target 100 wide, x0 = max(-10, 0, -50) = 0 and x1 =
    // min(22, 100, 14) = 14, so 14 columns land at dx = 40 + 10 = 50 and fill 50 to 63.
    int dx = destX + (x0 - source.x), dy = destY + (y0 - source.y);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    if (target.isFloat) {
        std::vector<float> rows(static_cast<size_t>(w) * h * 4);
        glReadPixels(x0, y0, w, h, GL_RGBA, GL_FLOAT, rows.data());
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const float* p = &rows[(static_cast<size_t>(y) * w + x) * 4];
                pixels_[static_cast<size_t>(dy + y) * width_ + dx + x] = Color32::From({p[0], p[1], p[2], p[3]});
            }
    } else {
        std::vector<Color32> rows(static_cast<size_t>(w) * h);
        glReadPixels(x0, y0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
        for (int y = 0; y < h; ++y)
            std::copy_n(rows.begin() + static_cast<ptrdiff_t>(y) * w, w, pixels_.begin() + static_cast<ptrdiff_t>(dy + y) * width_ + dx);
    }
    return gl::CheckError("Texture2D::ReadPixels");
}

bool Texture2D::ReadFrom(RenderTexture* target, const RectInt& source, bool upload) {
    // The scope has to enclose the read, because ReadPixels() takes whichever target is active.
    RenderTexture::ActiveScope scope(target);
    bool ok = ReadPixels(source, 0, 0);
    if (ok && upload) Apply();
    return ok;
}

DecodedImage Texture2D::ToImage() const { return DecodedImage{width_, height_, pixels_}; }

Status Texture2D::LoadImage(std::span<const uint8_t> bytes) {
    Result<DecodedImage> image = ImageCodec::Decode(bytes);
    if (!image) return image.status();
    width_ = image->width;
    height_ = image->height;
    pixels_ = std::move(image->pixels);
    Apply();
    return Status::Ok();
}

Result<std::vector<uint8_t>> Texture2D::EncodeToPNG() const { return ImageCodec::EncodePNG(ToImage()); }

Result<std::vector<uint8_t>> Texture2D::EncodeToJPG(int quality) const { return ImageCodec::EncodeJPG(ToImage(), quality); }

const std::shared_ptr<Texture2D>& Texture2D::whiteTexture() {
    // Built at the first call with CPU pixels only; the GL texture waits until something samples
    // it.
    static const std::shared_ptr<Texture2D> white = [] {
        auto t = std::make_shared<Texture2D>(4, 4);
        std::vector<Color32> px(16, Color32{255, 255, 255, 255});
        t->SetPixels32(px);
        return t;
    }();
    return white;
}

// Clearing the handle while the context still exists means that the static's destructor, which
// runs at program exit, has no GL texture left to delete. Sampling the texture again would create
// a new GPU copy.
void Texture2D::ReleaseSharedTextures() { whiteTexture()->FreeGpu(); }

} // namespace bm
