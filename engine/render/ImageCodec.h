#pragma once
// ImageCodec: PNG (libpng) and JPEG (libjpeg-turbo to decode, stb to encode) encoding and
// decoding of 8-bit RGBA pixels.
//
// Pixels are ordered as textures hold them: row 0 is the BOTTOM row of the picture, each
// row left to right. Files store the top row first; the codec turns rows around.
// Decoding accepts any PNG (palette, grey, RGB, with or without alpha or a transparent
// colour, 1 to 16 bits, interlaced or not) and baseline or progressive JPEG (grey, YCbCr,
// CMYK, YCCK), converting to RGBA. Samples are taken as sRGB, as browsers take untagged
// pictures: a PNG's gAMA, cHRM, sRGB and iCCP chunks and a JPEG's ICC profile are not applied;
// 16-bit samples are rounded to 8 bits. A JPEG's Exif orientation is applied, so width and
// height are as shown.
//
// Every picture from outside (downloads, saved paintings) comes through Decode, so its limits
// hold for all of them. Images wider or taller than MaxImageSide pixels, or with more than
// MaxImagePixels pixels, are refused before any pixel memory is taken: a file of a few bytes
// can declare any size. Besides the decoded pixels and a copy of the file's bytes at most,
// decoding takes up to 1 MiB for a PNG (a chunk's claimed length is never reserved) and
// 1 MiB plus three times the decoded size for a JPEG (a progressive file keeps all its
// coefficients). Thread-safe (no shared state).

#include "engine/core/Color.h"
#include "engine/core/Status.h"

#include <cstdint>
#include <span>
#include <vector>

namespace bm {

struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels; // width * height, bottom row first
};

class ImageCodec {
public:
    static constexpr int MaxImageSide = 16384;
    static constexpr long long MaxImagePixels = 4096LL * 4096; // 64 MiB of RGBA

    // Decodes PNG or JPEG (recognised by their signatures).
    static Result<DecodedImage> Decode(std::span<const uint8_t> bytes);
    static Result<std::vector<uint8_t>> EncodePNG(const DecodedImage& image);
    // quality 1..100 (clamped). Alpha is dropped.
    static Result<std::vector<uint8_t>> EncodeJPG(const DecodedImage& image, int quality = 75);

    static bool IsPNG(std::span<const uint8_t> bytes);
    static bool IsJPEG(std::span<const uint8_t> bytes);
};

} // namespace bm
