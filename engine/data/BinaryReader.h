#pragma once
// BinaryReader: reads little-endian values and 7-bit length-prefixed UTF-8 strings
// (the form BinaryWriter writes) from a byte span it does not own.
//
// Failure is sticky: the first read that runs past the end or meets a malformed length
// records an error, returns 0 (or an empty string), and every later read does the same.
// Read a whole record, then check ok() once:
//
//   BinaryReader r(bytes);
//   int32_t count = r.ReadInt32();
//   std::string id = r.ReadString(256);
//   if (!r.ok()) return r.status();   // "unexpected end of data at byte 4: 4 needed, 1 left"
//
// The span must stay valid while the reader is used.

#include "engine/core/Status.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace bm {

class BinaryReader {
public:
    explicit BinaryReader(std::span<const uint8_t> data) : data_(data) {}

    uint8_t ReadByte();
    int16_t ReadInt16();
    int32_t ReadInt32();
    float ReadFloat();
    // At most 5 bytes; a fifth byte above 0x0F is malformed.
    int32_t Read7BitEncodedInt();
    // Fails on a negative length or one above maxBytes (absurd lengths in damaged data)
    // before touching the bytes. The bytes are taken as they are (not checked for UTF-8).
    std::string ReadString(size_t maxBytes);
    // Fills `out` completely, or fails and leaves it untouched.
    void ReadBytes(std::span<uint8_t> out);
    // Reads out.size() 16-bit values in one bounds check; all or nothing like ReadBytes.
    void ReadInt16s(std::span<int16_t> out);

    bool ok() const { return error_.empty(); }
    // Ok, or the first failure with the byte offset where it happened.
    Status status() const;
    size_t position() const { return position_; }
    size_t remaining() const { return data_.size() - position_; }

private:
    bool Need(size_t bytes);
    void Fail(std::string message);

    std::span<const uint8_t> data_;
    size_t position_ = 0;
    std::string error_;
};

} // namespace bm
