// Decoding damaged or hostile data fails cleanly instead of crashing, inventing pixels or
// taking memory for a size the file only claims.

#include "engine/render/ImageCodec.h"

#include "engine/data/FileUtil.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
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
    // Either outcome passes, but not a half-way one: success must bring all 256 pixels, and
    // failure must bring a message.
    if (image.ok()) EXPECT_EQ(image->pixels.size(), 16u * 16u);
    else EXPECT_FALSE(image.message().empty());
}

TEST(ImageCodec, JpegCutShortFailsButAMissingEndMarkerIsFine) {
    Result<std::vector<uint8_t>> jpg = ImageCodec::EncodeJPG(Gradient(16, 16), 90);
    ASSERT_TRUE(jpg.ok());
    // The uncut file has to decode first, so that the failures further down can only come from the
    // cuts.
    ASSERT_TRUE(ImageCodec::Decode(*jpg).ok());

    std::vector<uint8_t> noEnd(jpg->begin(), jpg->end() - 2); // without FF D9
    Result<DecodedImage> whole = ImageCodec::Decode(noEnd);
    ASSERT_TRUE(whole.ok()) << whole.message();
    EXPECT_EQ(whole->width, 16);

    // The cuts fall inside the first bytes, at 40 bytes, in the middle, and 8 bytes from the end,
    // which takes 6 bytes more than the end marker. Even from 3 bytes the error has to name the
    // format.
    for (size_t keep : {size_t{3}, size_t{40}, jpg->size() / 2, jpg->size() - 8}) {
        std::vector<uint8_t> cut(jpg->begin(), jpg->begin() + static_cast<std::ptrdiff_t>(keep));
        Result<DecodedImage> r = ImageCodec::Decode(cut);
        EXPECT_FALSE(r.ok()) << keep << " bytes";
        EXPECT_NE(r.message().find("JPEG"), std::string::npos) << r.message();
    }
}

// The CRC-32 that PNG chunks carry, computed bit by bit: it starts with all ones, shifts right and
// is inverted at the end.
uint32_t Crc32(const uint8_t* data, size_t size) {
    uint32_t crc = 0xffffffffu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        // 0 - (crc & 1) is all ones when the lowest bit is set and zero otherwise, so the
        // polynomial is mixed in only for a set bit.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Writes the lowest `count` bytes of the value, highest first: 4097 in two bytes becomes 0x10
// 0x01. Higher bytes are dropped without notice, and the range must already exist because the
// vector is not grown.
void PutBigEndian(std::vector<uint8_t>& bytes, size_t at, uint32_t value, int count) {
    for (int i = 0; i < count; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * (count - 1 - i)));
}

// A small real file whose header claims another size (PNG: IHDR and its CRC; JPEG: the frame header).
std::vector<uint8_t> ClaimingSize(std::vector<uint8_t> file, uint32_t w, uint32_t h) {
    if (ImageCodec::IsPNG(file)) {
        // After the 8 signature bytes come the chunk's length and type, 4 bytes each, so the width
        // starts at byte 16 and the height at byte 20.
        PutBigEndian(file, 16, w, 4);
        PutBigEndian(file, 20, h, 4);
        // The checksum covers the chunk type and its 13 data bytes, 17 in all from byte 12.
        // Without the new value the file would be rejected for its checksum and the size would not
        // be tested.
        PutBigEndian(file, 29, Crc32(file.data() + 12, 17), 4);
        return file;
    }
    // Looks for the first baseline or progressive frame marker after the two start bytes. Marker,
    // length and sample precision take 5 bytes, then the height comes before the width, 2 bytes
    // each.
    for (size_t i = 2; i + 9 < file.size(); ++i)
        if (file[i] == 0xff && (file[i + 1] == 0xc0 || file[i + 1] == 0xc2)) {
            PutBigEndian(file, i + 5, h, 2);
            PutBigEndian(file, i + 7, w, 2);
            return file;
        }
    // This failure does not stop the test; the file goes back unchanged.
    ADD_FAILURE() << "no frame header";
    return file;
}

TEST(ImageCodec, SizesBeyondTheLimitsAreRefusedBeforeAnyPixelMemoryIsTaken) {
    const DecodedImage small = Gradient(16, 16);
    const std::vector<uint8_t> png = ImageCodec::EncodePNG(small).value();
    const std::vector<uint8_t> jpg = ImageCodec::EncodeJPG(small, 90).value();
    // Writing the true size must leave both files readable. That shows the patching itself does no
    // damage, so the failures below come from the claimed sizes.
    ASSERT_TRUE(ImageCodec::Decode(ClaimingSize(png, 16, 16)).ok());
    ASSERT_TRUE(ImageCodec::Decode(ClaimingSize(jpg, 16, 16)).ok());

    struct Case {
        uint32_t w, h;
        bool refused;
    };
    // The limits are 16384 a side and 4096 * 4096 = 16777216 pixels. 4097 x 4096 is 4096 pixels
    // over, while 16384 x 1024 meets both limits exactly.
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
            // No case decodes, so the message has to tell the two kinds of failure apart: "too
            // large" must appear for a size over a limit and must not appear for one that is
            // merely short of data.
            EXPECT_EQ(r.message().find("too large") != std::string::npos, c.refused) << what << ": " << r.message();
        }
    }
}

TEST(ImageCodec, A57BytePngWhoseTextChunkClaims1500MBFailsAsCutShort) {
    // Found by fuzz_image: libpng reserved the chunk's claimed length before reading it.
    const std::vector<uint8_t> bytes = {
        0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00,
        0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1f, 0x15, 0xc4, 0x89, 0x59, 0x68, 0x2f, 0x00, 0x74,
        0x45, 0x58, 0x74, 0x43, 0x6f, 0x6d, 0x6d, 0x65, 0x6e, 0x74, 0x00, 0x61, 0x20, 0x70, 0x69, 0x63, 0x74, 0x75, 0x72};
    const Result<DecodedImage> r = ImageCodec::Decode(bytes);
    ASSERT_FALSE(r.ok());
    // The whole message is compared, so the failure has to be running out of file while reading
    // the header, and not a failed allocation.
    EXPECT_EQ(r.message(), "PNG header unreadable: file ends too soon");
}

TEST(ImageCodec, LargeTextChunksAreSkippedUnread) {
    // Longer than libpng may allocate in all: decoding only works if the text is never held.
    std::vector<uint8_t> png = ImageCodec::EncodePNG(Gradient(16, 16)).value();
    // 3 * 2^19 is 1572864 bytes of text.
    const std::string text(size_t{3} << 19, 'x');
    // A chunk adds 12 bytes to its data: 4 for the length, 4 for the type and 4 for the checksum.
    std::vector<uint8_t> chunk(12 + text.size());
    PutBigEndian(chunk, 0, static_cast<uint32_t>(text.size()), 4);
    std::memcpy(chunk.data() + 4, "tEXt", 4);
    std::memcpy(chunk.data() + 8, text.data(), text.size());
    // The checksum covers type and text but not the length, hence the start at byte 4. With a
    // correct checksum the chunk is well formed, and only its size is unusual.
    PutBigEndian(chunk, 8 + text.size(), Crc32(chunk.data() + 4, 4 + text.size()), 4);
    // The signature takes 8 bytes and the IHDR chunk 4 + 4 + 13 + 4 = 25, so the next chunk starts
    // at byte 33.
    png.insert(png.begin() + 33, chunk.begin(), chunk.end()); // after the signature and IHDR
    const Result<DecodedImage> image = ImageCodec::Decode(png);
    ASSERT_TRUE(image.ok()) << image.message();
    // PNG is lossless, so the pixels must match exactly.
    EXPECT_EQ(image->pixels, Gradient(16, 16).pixels);
}

// Fixtures written by fixtures/make_fixtures.py; the expected pixels below follow from how
// that script chose every sample, not from any decoder.
std::vector<uint8_t> Fixture(const std::string& name) {
    const std::string path = std::string(BRUSHMONGER_SOURCE_ASSETS) + "/../tests/engine/render/fixtures/" + name;
    Result<std::vector<uint8_t>> bytes = ReadBinaryFile(path);
    // ASSERT only works in functions that return nothing, so a missing file is recorded here and
    // an empty vector returned; the caller's own checks then end the test.
    EXPECT_TRUE(bytes.ok()) << bytes.message();
    return bytes.ok() ? std::move(bytes.value()) : std::vector<uint8_t>{};
}

// Ten pixels do not fill whole bytes at 1 or 2 bits each: a 1-bit row needs 10 bits and leaves 6
// unused in its second byte, so a decoder that ignores row padding fails.
constexpr int FixtureWidth = 10, FixtureHeight = 9;
// The values are PNG's colour type numbers, whose bits are used below: 2 stands for colour and 4
// for an alpha channel.
enum PngColour { Grey = 0, Rgb = 2, Palette = 3, GreyAlpha = 4, Rgba = 6 };

// Mixes pixel index, channel and depth into 32 bits, with unsigned overflow wrapping as intended,
// and keeps the top `depth` bits, a value from 0 to 2^depth - 1. Depth must be at least 1, since a
// shift by 32 is undefined. The fixtures hold these same values, so a change here needs new
// fixtures.
uint32_t FixtureSample(uint32_t index, uint32_t channel, int depth) {
    uint32_t h = (index * 2654435761u) ^ (channel * 0x9E3779B9u) ^ (static_cast<uint32_t>(depth) * 0x85EBCA6Bu);
    h = (h ^ (h >> 13)) * 0xC2B2AE35u;
    return h >> (32 - depth);
}

// A sample of the given depth as 8 bits: small depths stretch to 0..255, 16 bits round.
uint8_t To8Bits(uint32_t sample, int depth) {
    // Adding half the divisor rounds to the nearest value: 128 gives 0 and 129 gives 1. The
    // largest product, 65535 * 255, still fits 32 bits.
    if (depth == 16) return static_cast<uint8_t>((sample * 255 + 32767) / 65535);
    // 255 divides evenly by 1, 3, 15 and 255, so nothing is lost at depths 1, 2, 4 and 8: at 2
    // bits, sample 1 becomes 85.
    return static_cast<uint8_t>(sample * 255 / ((1u << depth) - 1));
}

// Works out a fixture pixel from its samples alone, with y counted from the top. Palette images
// take their colour from the index by formula, and with transparency on only the first five
// entries have their own alpha. Grey and RGB images then have one transparent colour, that of the
// top-left pixel.
Color32 ExpectedPngPixel(PngColour colour, int depth, bool transparentColour, int x, int y) {
    const auto index = static_cast<uint32_t>(y * FixtureWidth + x);
    // Palette has to be handled first, because its number 3 also contains the colour bit tested
    // further down.
    if (colour == Palette) {
        const uint32_t k = FixtureSample(index, 0, depth);
        const std::array<uint8_t, 5> alphas = {0, 60, 120, 180, 240};
        return {static_cast<uint8_t>((k * 67 + 11) % 256), static_cast<uint8_t>((k * 131 + 7) % 256),
                static_cast<uint8_t>((k * 29 + 200) % 256), transparentColour && k < alphas.size() ? alphas[k] : uint8_t{255}};
    }
    const int colours = (colour & 2) ? 3 : 1;
    std::array<uint8_t, 3> rgb{};
    bool matchesTransparent = transparentColour;
    for (int c = 0; c < 3; ++c) {
        // Grey images read channel 0 three times, which gives equal red, green and blue.
        const auto channel = static_cast<uint32_t>(colours == 3 ? c : 0);
        const uint32_t sample = FixtureSample(index, channel, depth);
        rgb[static_cast<size_t>(c)] = To8Bits(sample, depth);
        // The comparison uses the full-depth samples. Two 16-bit colours may look the same in 8
        // bits, yet only an exact match in all channels is transparent.
        matchesTransparent = matchesTransparent && sample == FixtureSample(0, channel, depth);
    }
    uint8_t alpha = matchesTransparent ? 0 : 255;
    // The alpha samples follow the colour channels: channel 1 for grey with alpha, channel 3 for
    // RGBA.
    if (colour & 4) alpha = To8Bits(FixtureSample(index, static_cast<uint32_t>(colours), depth), depth);
    return {rgb[0], rgb[1], rgb[2], alpha};
}

TEST(ImageCodec, PngsOfEveryColourTypeAndDepthDecodeToTheirSamples) {
    struct Case {
        const char* file;
        PngColour colour;
        int depth;
        bool transparentColour;
    };
    const Case cases[] = {
        {"grey1.png", Grey, 1, false},
        {"grey2.png", Grey, 2, false},
        {"grey4.png", Grey, 4, false},
        {"grey8.png", Grey, 8, false},
        {"grey16.png", Grey, 16, false}, // untagged 16-bit: sRGB samples, not linear light
        {"grey16-gamma-linear.png", Grey, 16, false}, // gAMA is not applied
        {"grey8-trns.png", Grey, 8, true},
        {"grey16-trns.png", Grey, 16, true},
        {"greyalpha8.png", GreyAlpha, 8, false},
        {"greyalpha16.png", GreyAlpha, 16, false},
        {"rgb8.png", Rgb, 8, false},
        {"rgb16.png", Rgb, 16, false},
        {"rgb8-trns.png", Rgb, 8, true},
        {"rgb16-trns.png", Rgb, 16, true},
        {"rgba8.png", Rgba, 8, false},
        {"rgba16.png", Rgba, 16, false},
        {"palette1.png", Palette, 1, false},
        {"palette2.png", Palette, 2, false},
        {"palette4.png", Palette, 4, false},
        {"palette8-trns.png", Palette, 8, true},
        // Adam7 interlacing
        {"grey1-adam7.png", Grey, 1, false},
        {"palette4-adam7.png", Palette, 4, true},
        {"grey16-adam7.png", Grey, 16, false},
        {"greyalpha16-adam7.png", GreyAlpha, 16, false},
        {"rgb16-adam7.png", Rgb, 16, false},
        {"rgba16-adam7.png", Rgba, 16, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const Result<DecodedImage> image = ImageCodec::Decode(Fixture(c.file));
        ASSERT_TRUE(image.ok()) << image.message();
        // The size has to be right before the pixels are indexed with the fixture's dimensions.
        ASSERT_EQ(image->width, FixtureWidth);
        ASSERT_EQ(image->height, FixtureHeight);
        int wrong = 0;
        for (int y = 0; y < FixtureHeight; ++y)
            for (int x = 0; x < FixtureWidth; ++x) {
                const Color32 want = ExpectedPngPixel(c.colour, c.depth, c.transparentColour, x, y);
                // Decoded images hold the bottom row first while y counts from the top, so y = 0
                // reads from index 80.
                const Color32 got = image->pixels[static_cast<size_t>(FixtureHeight - 1 - y) * FixtureWidth + x];
                // Wrong pixels are all counted, but only the first is described, which keeps a
                // broken decoder from flooding the log.
                if (got != want && wrong++ == 0)
                    ADD_FAILURE() << "first wrong pixel (" << x << ", " << y << " from the top): " << int{got.r} << " "
                                  << int{got.g} << " " << int{got.b} << " " << int{got.a} << ", not " << int{want.r} << " "
                                  << int{want.g} << " " << int{want.b} << " " << int{want.a};
            }
        EXPECT_EQ(wrong, 0);
    }
}

// The JPEG fixtures are 24 x 16: six flat 8 x 8 blocks, A B C over D E F.
constexpr std::array<Color32, 6> BlockColours = {{{200, 30, 30, 255},
                                                  {30, 180, 40, 255},
                                                  {40, 50, 210, 255},
                                                  {230, 220, 40, 255},
                                                  {190, 40, 180, 255},
                                                  {40, 200, 210, 255}}};

// Checks every pixel of a picture of 8 x 8 blocks, given as rows of letters from the top.
void ExpectBlocks(const DecodedImage& image, const std::vector<std::string>& rows,
                  const std::array<Color32, 6>& colours, int tolerance) {
    // A failed ASSERT leaves only this helper, not the calling test. The size check guards the
    // indexing below and also shows whether width and height were swapped. `rows` must not be
    // empty.
    ASSERT_EQ(image.height, static_cast<int>(rows.size()) * 8);
    ASSERT_EQ(image.width, static_cast<int>(rows[0].size()) * 8);
    int wrong = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            // Pixel (17, 10) from the top is in block row 1, column 2. With the rows ABC and DEF
            // that is F, which picks colour 5.
            const char block = rows[static_cast<size_t>(y / 8)][static_cast<size_t>(x / 8)];
            const Color32 want = colours[static_cast<size_t>(block - 'A')];
            const Color32 got = image.pixels[static_cast<size_t>(image.height - 1 - y) * image.width + x];
            // JPEG is lossy, so the colours may differ by the tolerance, but alpha must be exactly
            // 255. The byte differences are computed as int and can go negative before abs.
            const bool close = std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
                               std::abs(got.b - want.b) <= tolerance && got.a == 255;
            if (!close && wrong++ == 0)
                ADD_FAILURE() << "first wrong pixel (" << x << ", " << y << " from the top), block " << block << ": "
                              << int{got.r} << " " << int{got.g} << " " << int{got.b} << " " << int{got.a};
        }
    EXPECT_EQ(wrong, 0);
}

TEST(ImageCodec, CmykAndYcckJpegsDecodeToRgb) {
    // The blocks' inks, C M Y K; on screen each is (255 - ink) * (255 - K) / 255.
    const std::array<std::array<int, 4>, 6> inks = {
        {{0, 200, 200, 40}, {200, 0, 200, 60}, {180, 160, 0, 30}, {0, 0, 220, 20}, {30, 210, 40, 50}, {220, 40, 30, 0}}};
    std::array<Color32, 6> colours{};
    for (size_t i = 0; i < inks.size(); ++i) {
        // Adding 127 rounds to the nearest value. For the first block, ink 0 with K 40 shows as
        // 215, and ink 200 as 55 * 215 / 255, about 46.
        auto shown = [&](int ink) { return static_cast<uint8_t>(((255 - ink) * (255 - inks[i][3]) + 127) / 255); };
        colours[i] = {shown(inks[i][0]), shown(inks[i][1]), shown(inks[i][2]), 255};
    }
    // Three ways of storing the same inks, so all of them must decode to the same colours.
    for (const char* file : {"cmyk.jpg", "cmyk-plain.jpg", "ycck.jpg"}) {
        SCOPED_TRACE(file);
        const Result<DecodedImage> image = ImageCodec::Decode(Fixture(file));
        ASSERT_TRUE(image.ok()) << image.message();
        ExpectBlocks(image.value(), {"ABC", "DEF"}, colours, 4);
    }
}

TEST(ImageCodec, ExifOrientationIsApplied) {
    // The stored picture is A B C over D E F; odd orientations use Intel byte order, even ones Motorola.
    const std::vector<std::string> shown[] = {
        {"ABC", "DEF"},        // 1 as stored
        {"CBA", "FED"},        // 2 mirrored left to right
        {"FED", "CBA"},        // 3 turned half round
        {"DEF", "ABC"},        // 4 mirrored top to bottom
        {"AD", "BE", "CF"},    // 5 mirrored along the top-left diagonal
        {"DA", "EB", "FC"},    // 6 turned a quarter clockwise
        {"FC", "EB", "DA"},    // 7 mirrored along the other diagonal
        {"CF", "BE", "AD"},    // 8 turned a quarter anticlockwise
    };
    for (int orientation = 1; orientation <= 8; ++orientation) {
        SCOPED_TRACE(orientation);
        const Result<DecodedImage> image = ImageCodec::Decode(Fixture("orientation" + std::to_string(orientation) + ".jpg"));
        ASSERT_TRUE(image.ok()) << image.message();
        ExpectBlocks(image.value(), shown[orientation - 1], BlockColours, 4);
    }
}

TEST(ImageCodec, DamagedExifIsIgnored) {
    // orientation6.jpg (Motorola order): the TIFF header starts at byte 12, IFD0 at byte 20 with
    // two entries, the orientation entry's type at byte 36 and its value at byte 42.
    const std::vector<uint8_t> file = Fixture("orientation6.jpg");
    // Guards the fixed offsets below. The second IFD0 case points 43 bytes past the TIFF header,
    // to byte 55, which needs at least 56 bytes.
    ASSERT_GE(file.size(), 56u);
    struct Case {
        const char* what;
        size_t at;
        std::vector<uint8_t> bytes;
    };
    // IFD0's count takes bytes 20 and 21 and its entries 12 bytes each, so the orientation entry
    // spans bytes 34 to 45. A segment length of 36, counted from byte 4, ends at byte 40, in the
    // middle of that entry.
    const Case cases[] = {
        {"IFD0 beyond the segment", 16, {0xff, 0xff, 0xff, 0xf0}},
        {"IFD0 at the segment's last byte", 16, {0x00, 0x00, 0x00, 0x2b}},
        {"unknown byte order", 12, {'M', 'I'}},
        {"one entry, before the orientation", 20, {0x00, 0x01}},
        {"orientation stored as LONG", 36, {0x00, 0x04}},
        {"orientation 9", 42, {0x00, 0x09}},
        {"orientation 0", 42, {0x00, 0x00}},
        {"segment ends inside the orientation entry", 4, {0x00, 0x24}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case damages a new copy, so the changes do not add up. The bytes are overwritten in
        // place, and the file keeps its length.
        std::vector<uint8_t> damaged = file;
        std::copy(c.bytes.begin(), c.bytes.end(), damaged.begin() + static_cast<std::ptrdiff_t>(c.at));
        const Result<DecodedImage> image = ImageCodec::Decode(damaged);
        // A bad tag must not cost the picture: decoding still has to succeed, even where the
        // shortened segment leaves stray bytes before the next marker.
        ASSERT_TRUE(image.ok()) << image.message();
        ExpectBlocks(image.value(), {"ABC", "DEF"}, BlockColours, 4);
    }
}

} // namespace
} // namespace bm
