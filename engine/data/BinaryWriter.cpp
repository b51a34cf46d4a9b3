/*
 * Integers are appended to buffer_ low byte first by shifting their unsigned form, so the bytes
 * are the same on any host. Floats reuse WriteInt32 through their bit pattern, and strings put
 * their length through Write7BitEncodedInt. No type or field marks are stored, so a reader must
 * make the matching calls in the same order.
 */
#include "engine/data/BinaryWriter.h"

#include <bit>
#include <string>

namespace bm {

void BinaryWriter::WriteByte(uint8_t value) { buffer_.push_back(value); }

void BinaryWriter::WriteInt16(int16_t value) {
    auto u = static_cast<uint16_t>(value);
    buffer_.push_back(static_cast<uint8_t>(u & 0xFF));
    buffer_.push_back(static_cast<uint8_t>(u >> 8));
}

void BinaryWriter::WriteInt32(int32_t value) {
    auto u = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) buffer_.push_back(static_cast<uint8_t>((u >> shift) & 0xFF));
}

void BinaryWriter::WriteInt16s(std::span<const int16_t> values) {
    const size_t at = buffer_.size();
    // Growing once avoids a push_back per byte; p is taken afterwards because a resize can move
    // the storage.
    buffer_.resize(at + values.size() * 2);
    uint8_t* p = buffer_.data() + at;
    for (int16_t v : values) {
        const auto u = static_cast<uint16_t>(v);
        *p++ = static_cast<uint8_t>(u & 0xFF);
        *p++ = static_cast<uint8_t>(u >> 8);
    }
}

void BinaryWriter::WriteFloat(float value) { WriteInt32(std::bit_cast<int32_t>(value)); }

void BinaryWriter::Write7BitEncodedInt(int32_t value) {
    auto u = static_cast<uint32_t>(value);
    while (u >= 0x80) {
        // For 300 this writes 0xAC (low seven bits 0x2C plus the high bit), and the 2 left after
        // the shift becomes the last byte.
        buffer_.push_back(static_cast<uint8_t>(u | 0x80));
        u >>= 7;
    }
    buffer_.push_back(static_cast<uint8_t>(u));
}

void BinaryWriter::WriteString(std::string_view utf8) {
    Write7BitEncodedInt(static_cast<int32_t>(utf8.size()));
    buffer_.insert(buffer_.end(), utf8.begin(), utf8.end());
}

void BinaryWriter::WriteBytes(std::span<const uint8_t> bytes) { buffer_.insert(buffer_.end(), bytes.begin(), bytes.end()); }

void BinaryWriter::PadTo(size_t size) {
    if (buffer_.size() < size) buffer_.resize(size, 0);
}

std::vector<uint8_t> BinaryWriter::Take() {
    std::vector<uint8_t> out;
    out.swap(buffer_);
    return out;
}

} // namespace bm
