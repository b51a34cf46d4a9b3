// Decoding damaged or hostile data fails cleanly instead of crashing, inventing pixels or
// taking memory for a size the file only claims.

#include "engine/render/ImageCodec.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace bm {
namespace {

DecodedImage Gradient(int w, int h) {
    DecodedImage image{w, h, {}};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.pixels.push_back({static_cast<uint8_t>(x * 16), static_cast<uint8_t>(y * 16), 128, 255});
    return image;
}

TEST(ImageCodec, JpegWithBrokenHuffmanTablesIsRefusedOrDecodedSafely) {
    // Found by fuzz_image: a 16 x 16 JPEG whose Huffman tables make the old decoder read far
    // outside its buffers.
    const std::vector<uint8_t> bytes = {
        0xff, 0xd8, 0xff, 0xe0, 0x00, 0x10, 0x4a, 0x46, 0x49, 0x46, 0x00, 0x73, 0x01, 0x01, 0x00, 0x00, 0x01, 0x00, 0x52,
        0x4e, 0x10, 0xff, 0xc0, 0x00, 0x11, 0x08, 0x00, 0x10, 0x00, 0x10, 0x03, 0x01, 0x11, 0x00, 0x02, 0x11, 0x01, 0x03,
        0x11, 0x01, 0xff, 0xc4, 0x00, 0x16, 0x00, 0x01, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x07, 0x08, 0xff, 0xc4, 0x00, 0x16, 0x01, 0x01, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x08, 0x04, 0xff, 0xc4, 0x00, 0x17, 0x11, 0x00, 0x03,
        0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x16, 0x62, 0x17, 0xff,
        0xda, 0x00, 0x0c, 0x03, 0x01, 0x00, 0x02, 0x11, 0x03, 0x11, 0x00, 0x3f, 0x00, 0xcb, 0x17, 0x56, 0xcc, 0xd9, 0xd4,
        0x17, 0xc3, 0xed, 0x0b, 0xab, 0x63, 0x3a, 0x80, 0xfb, 0x44, 0xf2, 0xea, 0xd9, 0x79, 0xe7, 0x50, 0x45, 0x8f, 0x94,
        0x2e, 0xad, 0x8c, 0xea, 0x03, 0xe5, 0x1f, 0xff, 0xd9};
    Result<DecodedImage> image = ImageCodec::Decode(bytes);
    if (image.ok()) EXPECT_EQ(image->pixels.size(), 16u * 16u);
    else EXPECT_FALSE(image.message().empty());
}

TEST(ImageCodec, JpegCutShortFailsButAMissingEndMarkerIsFine) {
    Result<std::vector<uint8_t>> jpg = ImageCodec::EncodeJPG(Gradient(16, 16), 90);
    ASSERT_TRUE(jpg.ok());
    ASSERT_TRUE(ImageCodec::Decode(*jpg).ok());

    std::vector<uint8_t> noEnd(jpg->begin(), jpg->end() - 2); // without FF D9
    Result<DecodedImage> whole = ImageCodec::Decode(noEnd);
    ASSERT_TRUE(whole.ok()) << whole.message();
    EXPECT_EQ(whole->width, 16);

    for (size_t keep : {size_t{3}, size_t{40}, jpg->size() / 2, jpg->size() - 8}) {
        std::vector<uint8_t> cut(jpg->begin(), jpg->begin() + static_cast<std::ptrdiff_t>(keep));
        Result<DecodedImage> r = ImageCodec::Decode(cut);
        EXPECT_FALSE(r.ok()) << keep << " bytes";
        EXPECT_NE(r.message().find("JPEG"), std::string::npos) << r.message();
    }
}

uint32_t Crc32(const uint8_t* data, size_t size) {
    uint32_t crc = 0xffffffffu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void PutBigEndian(std::vector<uint8_t>& bytes, size_t at, uint32_t value, int count) {
    for (int i = 0; i < count; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * (count - 1 - i)));
}

// A small real file whose header claims another size (PNG: IHDR and its CRC; JPEG: the frame header).
std::vector<uint8_t> ClaimingSize(std::vector<uint8_t> file, uint32_t w, uint32_t h) {
    if (ImageCodec::IsPNG(file)) {
        PutBigEndian(file, 16, w, 4);
        PutBigEndian(file, 20, h, 4);
        PutBigEndian(file, 29, Crc32(file.data() + 12, 17), 4);
        return file;
    }
    for (size_t i = 2; i + 9 < file.size(); ++i)
        if (file[i] == 0xff && (file[i + 1] == 0xc0 || file[i + 1] == 0xc2)) {
            PutBigEndian(file, i + 5, h, 2);
            PutBigEndian(file, i + 7, w, 2);
            return file;
        }
    ADD_FAILURE() << "no frame header";
    return file;
}

TEST(ImageCodec, SizesBeyondTheLimitsAreRefusedBeforeAnyPixelMemoryIsTaken) {
    const DecodedImage small = Gradient(16, 16);
    const std::vector<uint8_t> png = ImageCodec::EncodePNG(small).value();
    const std::vector<uint8_t> jpg = ImageCodec::EncodeJPG(small, 90).value();
    ASSERT_TRUE(ImageCodec::Decode(ClaimingSize(png, 16, 16)).ok());
    ASSERT_TRUE(ImageCodec::Decode(ClaimingSize(jpg, 16, 16)).ok());

    struct Case {
        uint32_t w, h;
        bool refused;
    };
    const Case cases[] = {
        {16384, 16384, true}, // a gigabyte claimed by a file of a few hundred bytes
        {4097, 4096, true},   // just over the pixel limit
        {16385, 1, true},     // side limit
        {4096, 4096, false},  // at the limit: taken, then found short of data
        {16384, 1024, false}, // a long strip within both limits
    };
    for (const auto& c : cases) {
        for (const auto* file : {&png, &jpg}) {
            const Result<DecodedImage> r = ImageCodec::Decode(ClaimingSize(*file, c.w, c.h));
            const std::string what = (file == &png ? "PNG " : "JPEG ") + std::to_string(c.w) + " x " + std::to_string(c.h);
            ASSERT_FALSE(r.ok()) << what;
            EXPECT_EQ(r.message().find("too large") != std::string::npos, c.refused) << what << ": " << r.message();
        }
    }
}

} // namespace
} // namespace bm
