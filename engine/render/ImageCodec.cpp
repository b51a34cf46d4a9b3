#include "engine/render/ImageCodec.h"

#include <fmt/format.h>
#include <png.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>
#include <jerror.h>

namespace bm {

namespace {

bool SizeAcceptable(long long w, long long h) {
    return w > 0 && h > 0 && w <= ImageCodec::MaxImageSide && h <= ImageCodec::MaxImageSide &&
           w * h <= ImageCodec::MaxImagePixels;
}

// Copies top-first rows of RGBA bytes into bottom-first pixels (or back: the operation is its own inverse).
void FlipRows(const uint8_t* src, uint8_t* dst, int width, int height) {
    size_t stride = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::memcpy(dst + static_cast<size_t>(height - 1 - y) * stride, src + static_cast<size_t>(y) * stride, stride);
}

// The same in place, so a decoded image needs one buffer of its size, not two.
void FlipRowsInPlace(std::vector<Color32>& pixels, int width, int height) {
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(top) * width,
                         pixels.begin() + static_cast<std::ptrdiff_t>(top + 1) * width,
                         pixels.begin() + static_cast<std::ptrdiff_t>(bottom) * width);
}

static_assert(sizeof(Color32) == 4, "pixels are decoded as packed RGBA bytes");
uint8_t* Bytes(std::vector<Color32>& pixels) { return reinterpret_cast<uint8_t*>(pixels.data()); }

Result<DecodedImage> DecodePNG(std::span<const uint8_t> bytes) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()))
        return Status::Error(std::string("PNG header unreadable: ") + png.message);
    if (!SizeAcceptable(png.width, png.height)) {
        png_image_free(&png);
        return Status::Error(fmt::format("PNG of {} x {} pixels is too large", png.width, png.height));
    }
    png.format = PNG_FORMAT_RGBA;
    DecodedImage image;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.pixels.resize(static_cast<size_t>(image.width) * image.height);
    if (!png_image_finish_read(&png, nullptr, Bytes(image.pixels), 0, nullptr)) {
        std::string message = png.message;
        png_image_free(&png);
        return Status::Error("PNG data damaged: " + message);
    }
    FlipRowsInPlace(image.pixels, image.width, image.height);
    return image;
}

// libjpeg reports errors through a callback that must not return: it jumps back to the
// setjmp of the step that was running. Only the C structs live between setjmp and longjmp.
class JpegReader {
public:
    JpegReader() {
        std::memset(&cinfo_, 0, sizeof cinfo_);
        cinfo_.err = jpeg_std_error(&errors_.manager);
        errors_.manager.error_exit = &Fail;
        errors_.manager.emit_message = &Warn;
    }
    ~JpegReader() { jpeg_destroy_decompress(&cinfo_); }
    JpegReader(const JpegReader&) = delete;
    JpegReader& operator=(const JpegReader&) = delete;

    bool ReadHeader(std::span<const uint8_t> bytes) {
        if (setjmp(errors_.jump)) return false;
        jpeg_create_decompress(&cinfo_);
        jpeg_mem_src(&cinfo_, bytes.data(), static_cast<unsigned long>(bytes.size()));
        jpeg_read_header(&cinfo_, TRUE);
        return true;
    }
    int width() const { return static_cast<int>(cinfo_.image_width); }
    int height() const { return static_cast<int>(cinfo_.image_height); }
    // Fills width x height RGBA pixels, top row first.
    bool ReadPixels(uint8_t* topFirst) {
        if (setjmp(errors_.jump)) return false;
        cinfo_.out_color_space = JCS_EXT_RGBA;
        jpeg_start_decompress(&cinfo_);
        const size_t stride = static_cast<size_t>(cinfo_.output_width) * 4;
        while (cinfo_.output_scanline < cinfo_.output_height) {
            JSAMPROW row = topFirst + static_cast<size_t>(cinfo_.output_scanline) * stride;
            jpeg_read_scanlines(&cinfo_, &row, 1);
        }
        jpeg_finish_decompress(&cinfo_);
        return true;
    }
    const char* message() const { return errors_.message; }

private:
    struct Errors {
        jpeg_error_mgr manager;
        std::jmp_buf jump;
        char message[JMSG_LENGTH_MAX] = {};
    };
    [[noreturn]] static void Fail(j_common_ptr cinfo) {
        auto* errors = reinterpret_cast<Errors*>(cinfo->err);
        errors->manager.format_message(cinfo, errors->message);
        std::longjmp(errors->jump, 1);
    }
    // Warnings about damaged data are ignored, except data that ends too soon: libjpeg would
    // make up the rest of a picture of any size from nothing. The caller appends a missing end
    // marker, so running out of data or meeting that marker inside the picture means a cut file.
    static void Warn(j_common_ptr cinfo, int level) {
        int code = cinfo->err->msg_code;
        if (level < 0 && (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER)) Fail(cinfo);
    }

    jpeg_decompress_struct cinfo_;
    Errors errors_;
};

Result<DecodedImage> DecodeJPEG(std::span<const uint8_t> data) {
    // A file without its end marker (FF D9) is common and whole otherwise: supply the marker.
    std::vector<uint8_t> completed;
    std::span<const uint8_t> bytes = data;
    if (data.size() < 2 || data[data.size() - 2] != 0xff || data[data.size() - 1] != 0xd9) {
        completed.assign(data.begin(), data.end());
        completed.push_back(0xff);
        completed.push_back(0xd9);
        bytes = completed;
    }
    JpegReader reader;
    if (!reader.ReadHeader(bytes)) return Status::Error(std::string("JPEG header unreadable: ") + reader.message());
    const int w = reader.width(), h = reader.height();
    if (!SizeAcceptable(w, h)) return Status::Error(fmt::format("JPEG of {} x {} pixels is too large", w, h));
    DecodedImage image;
    image.width = w;
    image.height = h;
    image.pixels.resize(static_cast<size_t>(w) * h);
    if (!reader.ReadPixels(Bytes(image.pixels))) return Status::Error(std::string("JPEG data damaged: ") + reader.message());
    FlipRowsInPlace(image.pixels, w, h);
    return image;
}

Status CheckImage(const DecodedImage& image) {
    if (!SizeAcceptable(image.width, image.height))
        return Status::Error(fmt::format("cannot encode an image of {} x {} pixels", image.width, image.height));
    if (image.pixels.size() != static_cast<size_t>(image.width) * image.height)
        return Status::Error("image pixel count does not match its size");
    return Status::Ok();
}

void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    auto* p = static_cast<const uint8_t*>(data);
    out->insert(out->end(), p, p + size);
}

} // namespace

bool ImageCodec::IsPNG(std::span<const uint8_t> bytes) {
    static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    return bytes.size() >= 8 && std::memcmp(bytes.data(), sig, 8) == 0;
}

bool ImageCodec::IsJPEG(std::span<const uint8_t> bytes) {
    return bytes.size() >= 3 && bytes[0] == 0xff && bytes[1] == 0xd8 && bytes[2] == 0xff;
}

Result<DecodedImage> ImageCodec::Decode(std::span<const uint8_t> bytes) {
    if (IsPNG(bytes)) return DecodePNG(bytes);
    if (IsJPEG(bytes)) return DecodeJPEG(bytes);
    return Status::Error("not a PNG or JPEG image");
}

Result<std::vector<uint8_t>> ImageCodec::EncodePNG(const DecodedImage& image) {
    if (Status s = CheckImage(image); !s) return s;
    std::vector<uint8_t> topFirst(image.pixels.size() * 4);
    FlipRows(reinterpret_cast<const uint8_t*>(image.pixels.data()), topFirst.data(), image.width, image.height);
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    if (!png_image_write_get_memory_size(png, size, 0, topFirst.data(), 0, nullptr))
        return Status::Error(std::string("PNG encoding failed: ") + png.message);
    std::vector<uint8_t> out(size);
    if (!png_image_write_to_memory(&png, out.data(), &size, 0, topFirst.data(), 0, nullptr))
        return Status::Error(std::string("PNG encoding failed: ") + png.message);
    out.resize(size);
    return out;
}

Result<std::vector<uint8_t>> ImageCodec::EncodeJPG(const DecodedImage& image, int quality) {
    if (Status s = CheckImage(image); !s) return s;
    std::vector<uint8_t> topFirst(image.pixels.size() * 4);
    FlipRows(reinterpret_cast<const uint8_t*>(image.pixels.data()), topFirst.data(), image.width, image.height);
    std::vector<uint8_t> out;
    if (!stbi_write_jpg_to_func(&AppendBytes, &out, image.width, image.height, 4, topFirst.data(), std::clamp(quality, 1, 100)))
        return Status::Error("JPEG encoding failed");
    return out;
}

} // namespace bm
