// A downloaded painting of the week (ArtPool::CheckImage): the first byte picks the entry's
// stated size and file type, the rest is the image. An accepted image decodes, as the type its
// file name names, at exactly the stated size; a refused one says why.

#include "engine/render/ImageCodec.h"
#include "game/scenes/ArtPool.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const int side = 1 + (data[0] & 0x3f);
    const bm::JsonImage entry{.name = "", .uri = (data[0] & 0x80) ? "art.jpg" : "art.png", .width = side, .height = side, .isPortrait = true};
    auto bytes = bm::fuzz::Bytes(data + 1, size - 1);
    bm::Status s = bm::ArtPool::CheckImage(bytes, entry);
    if (!s) {
        FUZZ_CHECK(!s.message().empty());
        return 0;
    }
    FUZZ_CHECK((data[0] & 0x80) ? bm::ImageCodec::IsJPEG(bytes) : bm::ImageCodec::IsPNG(bytes));
    auto image = bm::ImageCodec::Decode(bytes);
    FUZZ_CHECK(image.ok(), image.message());
    FUZZ_CHECK(image->width == side && image->height == side);
    return 0;
}
