#pragma once
// Texture2D: a picture held in CPU memory as 8-bit RGBA pixels, with a GPU copy that
// Apply() brings up to date.
//
//   auto tex = std::make_shared<Texture2D>(64, 64);
//   tex->SetPixel(3, 4, Color::Black());
//   tex->Apply();                                   // upload
//   tex->ReadFrom(rt.get(), {0, 0, 64, 64});        // read back from a render target and upload
//   std::vector<Color> px = tex->GetPixels();       // floats 0..1, rows from the bottom
//
// A new or resized texture is transparent black. The GPU copy is created (from the CPU
// pixels) the first time it is sampled; after that only Apply() uploads. There are no
// mipmaps. Defaults: bilinear filtering, repeat wrapping. Main thread only.

#include "engine/core/Color.h"
#include "engine/core/Status.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Texture.h"

#include <memory>
#include <span>
#include <vector>

namespace bm {

class RenderTexture;

// Both formats hold 8 bits per channel, RGBA in memory; the names follow the callers' habits.
enum class TextureFormat { RGBA32, ARGB32 };

class Texture2D : public Texture {
public:
    // Sizes below 1 become 1.
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32);
    ~Texture2D() override;

    TextureFormat format() const { return format_; }

    // Changes the size (and format); the pixels become transparent black. Call Apply() to upload.
    void Resize(int width, int height);
    void Resize(int width, int height, TextureFormat format);

    // Out-of-range coordinates are clamped to the edge.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const Color& c);
    // All pixels as floats 0..1, row by row from the bottom, each row left to right.
    std::vector<Color> GetPixels() const;
    // Expects width*height colours; false (and nothing changes) otherwise.
    bool SetPixels(std::span<const Color> colors);
    std::span<const Color32> GetPixels32() const { return pixels_; }
    bool SetPixels32(std::span<const Color32> colors);

    // Uploads the CPU pixels to the GPU copy.
    void Apply();

    // Copies `source` (pixels of the active render target, or of the screen when none is
    // active) to (destX, destY) in this texture's CPU pixels; call Apply() to upload.
    // Parts outside either image are cut off with a warning. False if nothing could be read.
    bool ReadPixels(const RectInt& source, int destX, int destY);
    // Reads the rectangle `source` of `target` (null: the screen) to (0, 0) of this texture
    // and, when `upload` is set, uploads it; the active render target stays as it was.
    bool ReadFrom(RenderTexture* target, const RectInt& source, bool upload = true);

    // Replaces size and pixels with a decoded PNG or JPEG (and uploads). On failure nothing changes.
    Status LoadImage(std::span<const uint8_t> bytes);
    Result<std::vector<uint8_t>> EncodeToPNG() const;
    Result<std::vector<uint8_t>> EncodeToJPG(int quality = 75) const;
    DecodedImage ToImage() const;

    // The platform's plain white texture (4 x 4, opaque white), shared.
    static const std::shared_ptr<Texture2D>& whiteTexture();
    // Frees the GPU copy of the shared white texture (renderer shut-down).
    static void ReleaseSharedTextures();

    unsigned BindableHandle() override;

private:
    void FreeGpu();

    TextureFormat format_;
    std::vector<Color32> pixels_;
    unsigned handle_ = 0;
    unsigned generation_ = 0;
    int gpuWidth_ = 0;
    int gpuHeight_ = 0;
};

} // namespace bm
