#include "engine/render/ImageCodec.h"

#include <fmt/format.h>
#include <png.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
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

static_assert(sizeof(Color32) == 4, "pixels are decoded as packed RGBA bytes");

// libpng takes its memory through this budget: its structs, zlib's window and a few rows of
// the widest image come to about 300 KiB. Ancillary chunks are skipped unread (below), so no
// length a file claims reaches an allocation; a file that would need more is refused.
constexpr size_t PngWorkingMemory = size_t{1} << 20;

// libjpeg's whole-image buffers (a progressive file keeps every coefficient: two bytes per
// sample) may take up to this much; beyond it decoding fails.
size_t JpegWorkingMemory(int width, int height) {
    return (size_t{1} << 20) + size_t{3} * 4 * static_cast<size_t>(width) * static_cast<size_t>(height);
}

class PngReader {
public:
    explicit PngReader(std::span<const uint8_t> bytes) : source_{bytes} {
        png_ = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, this, &Fail, &Warn, &memory_, &Allocate, &Release);
        if (png_) info_ = png_create_info_struct(png_);
    }
    ~PngReader() {
        if (png_) png_destroy_read_struct(&png_, info_ ? &info_ : nullptr, nullptr);
    }
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;

    // Reads up to the picture data and asks libpng for 8-bit RGBA rows. Samples are taken as
    // they are: gAMA, cHRM, sRGB and iCCP are skipped with the other ancillary chunks (a
    // browser's reading of an untagged file), 16-bit samples are rounded to 8 bits.
    bool ReadHeader() {
        if (!png_ || !info_) {
            std::snprintf(message_, sizeof message_, "out of memory");
            return false;
        }
        if (setjmp(png_jmpbuf(png_))) return false;
        png_set_read_fn(png_, &source_, &Read);
        png_set_keep_unknown_chunks(png_, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
        png_read_info(png_, info_);
        int depth = 0, colour = 0;
        png_get_IHDR(png_, info_, &width_, &height_, &depth, &colour, nullptr, nullptr, nullptr);
        const bool transparentColour = png_get_valid(png_, info_, PNG_INFO_tRNS) != 0;
        if (colour == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png_);
        if (colour == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png_);
        if (transparentColour) png_set_tRNS_to_alpha(png_);
        if (depth == 16) png_set_scale_16(png_);
        if ((colour & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(png_);
        if ((colour & PNG_COLOR_MASK_ALPHA) == 0 && !transparentColour) png_set_add_alpha(png_, 0xff, PNG_FILLER_AFTER);
        png_set_interlace_handling(png_);
        return true;
    }
    png_uint_32 width() const { return width_; }
    png_uint_32 height() const { return height_; }
    // Fills the rows (one pointer per row, top row first) with width x 4 bytes each.
    bool ReadPixels(png_bytep* rows) {
        if (setjmp(png_jmpbuf(png_))) return false;
        png_read_update_info(png_, info_);
        if (png_get_rowbytes(png_, info_) != static_cast<size_t>(width_) * 4) png_error(png_, "unexpected row layout");
        png_read_image(png_, rows);
        return true;
    }
    const char* message() const { return message_; }

private:
    struct Source {
        std::span<const uint8_t> bytes;
        size_t at = 0;
    };
    struct Memory {
        size_t used = 0;
    };
    // Each block starts with its size, so that freeing it returns it to the budget.
    static constexpr size_t BlockHeader = alignof(std::max_align_t);

    static void Read(png_structp png, png_bytep out, size_t count) {
        auto* source = static_cast<Source*>(png_get_io_ptr(png));
        if (count > source->bytes.size() - source->at) png_error(png, "file ends too soon");
        std::memcpy(out, source->bytes.data() + source->at, count);
        source->at += count;
    }
    static png_voidp Allocate(png_structp png, png_alloc_size_t size) {
        auto* memory = static_cast<Memory*>(png_get_mem_ptr(png));
        if (size > PngWorkingMemory - BlockHeader - memory->used) png_error(png, "needs more memory than allowed");
        auto* block = static_cast<uint8_t*>(std::malloc(size + BlockHeader));
        if (!block) return nullptr;
        std::memcpy(block, &size, sizeof size);
        memory->used += size + BlockHeader;
        return block + BlockHeader;
    }
    static void Release(png_structp png, png_voidp pointer) {
        if (!pointer) return;
        auto* memory = static_cast<Memory*>(png_get_mem_ptr(png));
        uint8_t* block = static_cast<uint8_t*>(pointer) - BlockHeader;
        size_t size = 0;
        std::memcpy(&size, block, sizeof size);
        memory->used -= size + BlockHeader;
        std::free(block);
    }
    [[noreturn]] static void Fail(png_structp png, png_const_charp text) {
        auto* reader = static_cast<PngReader*>(png_get_error_ptr(png));
        std::snprintf(reader->message_, sizeof reader->message_, "%s", text);
        png_longjmp(png, 1);
    }
    static void Warn(png_structp, png_const_charp) {}

    Source source_;
    Memory memory_;
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
    png_uint_32 width_ = 0, height_ = 0;
    char message_[200] = {};
};

Result<DecodedImage> DecodePNG(std::span<const uint8_t> bytes) {
    PngReader reader(bytes);
    if (!reader.ReadHeader()) return Status::Error(std::string("PNG header unreadable: ") + reader.message());
    if (!SizeAcceptable(reader.width(), reader.height()))
        return Status::Error(fmt::format("PNG of {} x {} pixels is too large", reader.width(), reader.height()));
    DecodedImage image;
    image.width = static_cast<int>(reader.width());
    image.height = static_cast<int>(reader.height());
    image.pixels.resize(static_cast<size_t>(image.width) * image.height);
    // libpng writes each row where it belongs: the file's top row goes last.
    std::vector<png_bytep> rows(static_cast<size_t>(image.height));
    for (int y = 0; y < image.height; ++y) {
        Color32* row = &image.pixels[static_cast<size_t>(image.height - 1 - y) * image.width];
        rows[static_cast<size_t>(y)] = reinterpret_cast<png_bytep>(row);
    }
    if (!reader.ReadPixels(rows.data())) return Status::Error(std::string("PNG data damaged: ") + reader.message());
    return image;
}

// Exif orientation (1..8) of an APP1 segment's data, or 0 if it is not Exif or names none.
// Every offset in it comes from the file, so each is checked against the segment's size.
int ExifOrientation(std::span<const uint8_t> app1) {
    static const uint8_t exifId[6] = {'E', 'x', 'i', 'f', 0, 0};
    if (app1.size() < 6 || std::memcmp(app1.data(), exifId, 6) != 0) return 0;
    const std::span<const uint8_t> tiff = app1.subspan(6);
    if (tiff.size() < 8) return 0;
    bool bigEndian = false;
    if (tiff[0] == 'M' && tiff[1] == 'M') bigEndian = true;
    else if (tiff[0] != 'I' || tiff[1] != 'I') return 0;
    auto read = [&](size_t at, int count) {
        uint32_t value = 0;
        for (int i = 0; i < count; ++i) {
            const uint32_t byte = tiff[at + static_cast<size_t>(i)];
            value |= bigEndian ? byte << (8 * (count - 1 - i)) : byte << (8 * i);
        }
        return value;
    };
    if (read(2, 2) != 42) return 0;
    const size_t ifd = read(4, 4);
    if (ifd > tiff.size() - 2) return 0;
    const size_t entries = read(ifd, 2);
    constexpr uint32_t OrientationTag = 0x0112, ShortType = 3;
    for (size_t i = 0; i < entries && ifd + 2 + (i + 1) * 12 <= tiff.size(); ++i) {
        const size_t entry = ifd + 2 + i * 12;
        if (read(entry, 2) != OrientationTag) continue;
        if (read(entry + 2, 2) != ShortType || read(entry + 4, 4) < 1) return 0;
        const uint32_t orientation = read(entry + 8, 2);
        return orientation >= 1 && orientation <= 8 ? static_cast<int>(orientation) : 0;
    }
    return 0;
}

// Where a stored pixel lands once its Exif orientation is applied, as an index into the
// bottom-row-first pixels: start + x * stepX + y * stepY for the stored pixel (x, y).
struct Placement {
    int width = 0, height = 0; // as shown
    std::ptrdiff_t start = 0, stepX = 0, stepY = 0;
};

Placement PlaceOriented(int orientation, int w, int h) {
    const bool turned = orientation >= 5;
    const int shownW = turned ? h : w, shownH = turned ? w : h;
    // Orientations 2..8 are the picture mirrored, turned or both (Exif 2.3, tag 0x0112).
    auto index = [&](std::ptrdiff_t x, std::ptrdiff_t y) {
        std::ptrdiff_t shownX = x, shownY = y;
        switch (orientation) {
        case 2: shownX = w - 1 - x; break;
        case 3: shownX = w - 1 - x; shownY = h - 1 - y; break;
        case 4: shownY = h - 1 - y; break;
        case 5: shownX = y; shownY = x; break;
        case 6: shownX = h - 1 - y; shownY = x; break;
        case 7: shownX = h - 1 - y; shownY = w - 1 - x; break;
        case 8: shownX = y; shownY = w - 1 - x; break;
        default: break;
        }
        return (shownH - 1 - shownY) * static_cast<std::ptrdiff_t>(shownW) + shownX;
    };
    const std::ptrdiff_t start = index(0, 0);
    return {shownW, shownH, start, index(1, 0) - start, index(0, 1) - start};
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
        jpeg_save_markers(&cinfo_, JPEG_APP0 + 1, 0xffff);
        jpeg_read_header(&cinfo_, TRUE);
        for (jpeg_saved_marker_ptr m = cinfo_.marker_list; m && orientation_ == 0; m = m->next)
            orientation_ = ExifOrientation({m->data, m->data_length});
        return true;
    }
    int width() const { return static_cast<int>(cinfo_.image_width); }
    int height() const { return static_cast<int>(cinfo_.image_height); }
    int orientation() const { return orientation_ == 0 ? 1 : orientation_; }

    // Fills the pixels as placed, converting CMYK to RGB; row holds width x 4 bytes.
    bool ReadPixels(Color32* pixels, const Placement& place, uint8_t* row) {
        if (setjmp(errors_.jump)) return false;
        cinfo_.mem->max_memory_to_use = static_cast<long>(JpegWorkingMemory(width(), height()));
        const bool inks = cinfo_.jpeg_color_space == JCS_CMYK || cinfo_.jpeg_color_space == JCS_YCCK;
        cinfo_.out_color_space = inks ? JCS_CMYK : JCS_EXT_RGBA;
        jpeg_start_decompress(&cinfo_);
        const int w = width();
        while (cinfo_.output_scanline < cinfo_.output_height) {
            const std::ptrdiff_t y = cinfo_.output_scanline;
            Color32* first = pixels + place.start + y * place.stepY;
            JSAMPROW out = place.stepX == 1 && !inks ? reinterpret_cast<JSAMPROW>(first) : row;
            jpeg_read_scanlines(&cinfo_, &out, 1);
            if (out != row) continue;
            if (inks) InksToRgb(row, w, cinfo_.saw_Adobe_marker != 0);
            for (int x = 0; x < w; ++x) std::memcpy(first + x * place.stepX, row + static_cast<size_t>(x) * 4, 4);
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
    // C M Y K ink to R G B A, in place. Files with an Adobe marker (Photoshop's, and nearly all
    // others) store the inks inverted: 255 is no ink.
    static void InksToRgb(uint8_t* row, int w, bool inverted) {
        for (int x = 0; x < w; ++x, row += 4) {
            unsigned c = row[0], m = row[1], y = row[2], k = row[3];
            if (!inverted) c = 255 - c, m = 255 - m, y = 255 - y, k = 255 - k;
            row[0] = static_cast<uint8_t>((c * k + 127) / 255);
            row[1] = static_cast<uint8_t>((m * k + 127) / 255);
            row[2] = static_cast<uint8_t>((y * k + 127) / 255);
            row[3] = 255;
        }
    }

    jpeg_decompress_struct cinfo_;
    Errors errors_;
    int orientation_ = 0;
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
    const Placement place = PlaceOriented(reader.orientation(), w, h);
    DecodedImage image;
    image.width = place.width;
    image.height = place.height;
    image.pixels.resize(static_cast<size_t>(w) * h);
    std::vector<uint8_t> row(static_cast<size_t>(w) * 4);
    if (!reader.ReadPixels(image.pixels.data(), place, row.data()))
        return Status::Error(std::string("JPEG data damaged: ") + reader.message());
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
