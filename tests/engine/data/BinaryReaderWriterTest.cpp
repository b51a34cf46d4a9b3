/*
 * Checks the binary format from both sides: the exact bytes BinaryWriter produces and what
 * BinaryReader makes of intact and damaged data. Values are little-endian, and a string is its
 * length in 7-bit groups followed by its bytes. The reader has to ask for the same types in the
 * same order as they were written, since the data holds no type marks. Its first failure sticks:
 * reads after that return zero or an empty string, and status() keeps the first message, so a
 * caller can read a whole record and check once at the end.
 */
#include "engine/data/BinaryReader.h"
#include "engine/data/BinaryWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bm {
namespace {

TEST(BinaryWriter, WritesLittleEndianValues) {
    BinaryWriter w;
    w.WriteByte(0xAB);
    w.WriteInt16(-2);
    w.WriteInt32(0x01020304);
    w.WriteFloat(1.0f);
    // In order: AB; -2 as FE FF; the int with its lowest byte first; and 1.0f, whose bits are
    // 3F800000, as 00 00 80 3F.
    std::vector<uint8_t> expected = {0xAB, 0xFE, 0xFF, 0x04, 0x03, 0x02, 0x01, 0x00, 0x00, 0x80, 0x3F};
    EXPECT_EQ(w.data(), expected);
}

// Each byte carries seven bits, lowest group first, and its top bit says that more follow. For 300
// the low group is 44 (2C), which becomes AC with the top bit, and 300 >> 7 leaves 02. A negative
// number is taken as 32 unsigned bits, so -1 needs four full groups and a last byte with the
// remaining four bits, 0F.
TEST(BinaryWriter, SevenBitEncodingOfLengths) {
    struct Case {
        int32_t value;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {0, {0x00}},
        {36, {0x24}},
        {127, {0x7F}},
        {128, {0x80, 0x01}},
        {300, {0xAC, 0x02}},
        {16384, {0x80, 0x80, 0x01}},
        {INT32_MAX, {0xFF, 0xFF, 0xFF, 0xFF, 0x07}},
        {-1, {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}},
    };
    for (const Case& c : cases) {
        BinaryWriter w;
        w.Write7BitEncodedInt(c.value);
        EXPECT_EQ(w.data(), c.bytes) << c.value;
        BinaryReader r(w.data());
        EXPECT_EQ(r.Read7BitEncodedInt(), c.value);
        EXPECT_TRUE(r.ok());
        EXPECT_EQ(r.remaining(), 0u);
    }
}

TEST(BinaryReaderWriter, RoundTripsAMixedRecord) {
    const std::string guid = "0f8fad5b-d9cb-469f-a165-70867728950e";
    const std::string utf8 = "Stillleben mit Äpfeln \xE2\x80\x94 ";
    BinaryWriter w;
    w.WriteString(guid);
    w.WriteInt32(-123456);
    w.WriteInt16(32767);
    w.WriteString(utf8);
    w.WriteString("");
    w.WriteFloat(-0.25f);
    EXPECT_EQ(w.data()[0], 36); // a GUID's length is one byte

    BinaryReader r(w.data());
    EXPECT_EQ(r.ReadString(256), guid);
    EXPECT_EQ(r.ReadInt32(), -123456);
    EXPECT_EQ(r.ReadInt16(), 32767);
    EXPECT_EQ(r.ReadString(256), utf8);
    EXPECT_EQ(r.ReadString(256), "");
    EXPECT_EQ(r.ReadFloat(), -0.25f);
    EXPECT_TRUE(r.ok());
    // Reading ends exactly where writing did, so no field took too many or too few bytes.
    EXPECT_EQ(r.position(), w.size());
}

TEST(BinaryReaderWriter, BlocksOfInt16) {
    const std::vector<int16_t> values = {0, 1, -1, 32767, -32768, 300};
    BinaryWriter w;
    w.WriteInt16s(values);
    w.WriteInt16(-300);
    BinaryWriter one;
    for (int16_t v : values) one.WriteInt16(v);
    one.WriteInt16(-300);
    // A block has no length prefix or padding; it is byte for byte the same as single writes, so
    // the reader must know the count.
    EXPECT_EQ(w.data(), one.data());

    BinaryReader r(w.data());
    std::vector<int16_t> back(values.size());
    r.ReadInt16s(back);
    EXPECT_EQ(back, values);
    std::vector<int16_t> tooMany(2, 7);
    // Two values need 4 bytes and only 2 are left, so the read fails as a whole and the sevens
    // stay.
    r.ReadInt16s(tooMany); // one value left
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(tooMany, (std::vector<int16_t>{7, 7}));
}

TEST(BinaryWriter, PadToAndTake) {
    BinaryWriter w;
    w.WriteInt32(7);
    w.PadTo(10);
    EXPECT_EQ(w.size(), 10u);
    EXPECT_EQ(w.data()[9], 0);
    // A target below the current size changes nothing; PadTo never shortens the data.
    w.PadTo(3);
    EXPECT_EQ(w.size(), 10u);
    std::vector<uint8_t> taken = w.Take();
    EXPECT_EQ(taken.size(), 10u);
    EXPECT_EQ(w.size(), 0u);
}

TEST(BinaryReader, DamagedDataFailsWithTheOffsetAndStaysFailed) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool readsString;
        const char* message;
    };
    const Case cases[] = {
        {"short int", {0x01, 0x02, 0x03}, false, "unexpected end of data at byte 0: 4 needed, 3 left"},
        {"string past the end", {0x05, 'a', 'b'}, true, "unexpected end of data at byte 1: 5 needed, 2 left"},
        {"absurd length", {0xFF, 0xFF, 0xFF, 0xFF, 0x07}, true, "string length 2147483647 at byte 0 is outside 0..256"},
        {"negative length", {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}, true, "string length -1 at byte 0 is outside 0..256"},
        {"six-byte length", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}, true, "malformed 7-bit encoded integer at byte 0"},
        {"unterminated length", {0x80, 0x80}, true, "unexpected end of data at byte 2: 1 needed, 0 left"},
    };
    for (const Case& c : cases) {
        BinaryReader r(c.bytes);
        if (c.readsString)
            EXPECT_EQ(r.ReadString(256), "") << c.name;
        else
            EXPECT_EQ(r.ReadInt32(), 0) << c.name;
        EXPECT_FALSE(r.ok()) << c.name;
        // The offset is where the failing item begins. In "string past the end" the length byte
        // was read well, so the text fails at byte 1, while a bad length is reported at its own
        // first byte, 0.
        EXPECT_EQ(r.status().message(), c.message) << c.name;
        // Later reads fail too and keep the first message.
        EXPECT_EQ(r.ReadByte(), 0) << c.name;
        // In "short int" three bytes are still unread, yet ReadByte gave 0 and not 1: the failed
        // state counts, not the bytes left.
        EXPECT_EQ(r.status().message(), c.message) << c.name;
    }
}

TEST(BinaryReader, ReadBytesIsAllOrNothing) {
    const std::vector<uint8_t> data = {1, 2, 3};
    BinaryReader r(data);
    uint8_t two[2] = {9, 9};
    r.ReadBytes(two);
    EXPECT_EQ(two[0], 1);
    EXPECT_EQ(two[1], 2);
    uint8_t four[4] = {9, 9, 9, 9};
    r.ReadBytes(four);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(four[0], 9);
}

} // namespace
} // namespace bm
