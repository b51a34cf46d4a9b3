/*
 * Multi-byte values are put together from single bytes, lowest first, so the result does not
 * depend on the host's byte order. Each read asks Need for its bytes, directly or through another
 * read, before it touches the span and moves position_ forward. ReadFloat goes through ReadInt32
 * and ReadString through Read7BitEncodedInt, so they share those checks. error_ doubles as the
 * failure flag: once it holds text, Need refuses and position_ stays put.
 */
#include "engine/data/BinaryReader.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>

namespace bm {

void BinaryReader::Fail(std::string message) {
    // ok() tests this string for emptiness, so an empty message would not count as a failure.
    if (error_.empty()) error_ = std::move(message);
}

bool BinaryReader::Need(size_t bytes) {
    if (!ok()) return false;
    // Comparing with remaining() instead of adding to position_ keeps a huge count from
    // overflowing.
    if (remaining() < bytes) {
        Fail(fmt::format("unexpected end of data at byte {}: {} needed, {} left", position_, bytes, remaining()));
        return false;
    }
    return true;
}

Status BinaryReader::status() const { return ok() ? Status::Ok() : Status::Error(error_); }

uint8_t BinaryReader::ReadByte() {
    if (!Need(1)) return 0;
    return data_[position_++];
}

int16_t BinaryReader::ReadInt16() {
    if (!Need(2)) return 0;
    // Bytes FE FF give 0xFFFE, which the signed cast below turns into -2.
    auto u = static_cast<uint16_t>(data_[position_] | (data_[position_ + 1] << 8));
    position_ += 2;
    return static_cast<int16_t>(u);
}

int32_t BinaryReader::ReadInt32() {
    if (!Need(4)) return 0;
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(data_[position_ + i]) << (8 * i);
    position_ += 4;
    return static_cast<int32_t>(u);
}

float BinaryReader::ReadFloat() { return std::bit_cast<float>(ReadInt32()); }

int32_t BinaryReader::Read7BitEncodedInt() {
    const size_t start = position_;
    uint32_t value = 0;
    for (int i = 0; i < 5; ++i) {
        if (!Need(1)) return 0;
        uint8_t b = data_[position_++];
        // The fifth byte lands at bit 28, where only four of the 32 bits are left; its high bit
        // would ask for a sixth byte.
        if (i == 4 && b > 0x0F) {
            Fail(fmt::format("malformed 7-bit encoded integer at byte {}", start));
            return 0;
        }
        // AC 02 gives 0x2C + (2 << 7) = 300.
        value |= static_cast<uint32_t>(b & 0x7F) << (7 * i);
        if ((b & 0x80) == 0) return static_cast<int32_t>(value);
    }
    return static_cast<int32_t>(value);
}

std::string BinaryReader::ReadString(size_t maxBytes) {
    const size_t start = position_;
    int32_t length = Read7BitEncodedInt();
    if (!ok()) return {};
    // The sign is tested first, because a negative length cast to size_t would become a huge
    // number.
    if (length < 0 || static_cast<size_t>(length) > maxBytes) {
        Fail(fmt::format("string length {} at byte {} is outside 0..{}", length, start, maxBytes));
        return {};
    }
    if (!Need(static_cast<size_t>(length))) return {};
    std::string out(reinterpret_cast<const char*>(data_.data() + position_), static_cast<size_t>(length));
    position_ += static_cast<size_t>(length);
    return out;
}

void BinaryReader::ReadBytes(std::span<uint8_t> out) {
    if (!Need(out.size())) return;
    std::copy_n(data_.begin() + static_cast<std::ptrdiff_t>(position_), out.size(), out.begin());
    position_ += out.size();
}

void BinaryReader::ReadInt16s(std::span<int16_t> out) {
    if (!Need(out.size() * 2)) return;
    const uint8_t* p = data_.data() + position_;
    for (size_t i = 0; i < out.size(); ++i, p += 2) out[i] = static_cast<int16_t>(static_cast<uint16_t>(p[0] | (p[1] << 8)));
    position_ += out.size() * 2;
}

} // namespace bm
