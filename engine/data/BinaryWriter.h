#pragma once
// BinaryWriter: builds a little-endian byte buffer. Strings are UTF-8 with their byte
// length in front as a 7-bit variable-length integer (low bits first, high bit set on
// every byte but the last), so a 36-byte GUID costs a single length byte.
//
//   BinaryWriter w;
//   w.WriteInt32(count);
//   w.WriteString(id);
//   WriteFileAtomic(path, w.data().data(), w.size());
//
// Writing never fails; the buffer grows as needed.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace bm {

class BinaryWriter {
public:
    void WriteByte(uint8_t value);
    void WriteInt16(int16_t value);
    void WriteInt32(int32_t value);
    void WriteInt16s(std::span<const int16_t> values);
    void WriteFloat(float value);
    // 1 to 5 bytes; a negative value is written as its unsigned 32-bit pattern (5 bytes).
    void Write7BitEncodedInt(int32_t value);
    // Length prefix (7-bit encoded byte count) followed by the bytes.
    void WriteString(std::string_view utf8);
    void WriteBytes(std::span<const uint8_t> bytes);
    // Makes room for `size` bytes in total without reallocating on the way.
    void Reserve(size_t size) { buffer_.reserve(size); }
    // Appends zero bytes until the buffer holds `size` bytes (nothing if it already does).
    void PadTo(size_t size);

    const std::vector<uint8_t>& data() const { return buffer_; }
    size_t size() const { return buffer_.size(); }
    // Hands the buffer over and leaves the writer empty.
    std::vector<uint8_t> Take();

private:
    std::vector<uint8_t> buffer_;
};

} // namespace bm
