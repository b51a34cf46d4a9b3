// PNG and JPEG decoding: ImageCodec::Decode. A decoded image has width x height pixels
// within the size limit, and a small one encodes again as PNG.

#include "engine/render/ImageCodec.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto image = bm::ImageCodec::Decode(bm::fuzz::Bytes(data, size));
    if (!image) {
        FUZZ_CHECK(!image.message().empty());
        return 0;
    }
    FUZZ_CHECK(image->width > 0 && image->height > 0);
    FUZZ_CHECK(image->width <= bm::ImageCodec::MaxImageSide && image->height <= bm::ImageCodec::MaxImageSide);
    FUZZ_CHECK(static_cast<long long>(image->width) * image->height <= bm::ImageCodec::MaxImagePixels);
    FUZZ_CHECK(image->pixels.size() == static_cast<size_t>(image->width) * static_cast<size_t>(image->height));
    if (image->pixels.size() <= 256 * 256) FUZZ_CHECK(bm::ImageCodec::EncodePNG(*image).ok());
    return 0;
}
