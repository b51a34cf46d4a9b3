#pragma once
// SaveCodec: the byte form of a SaveData — CBOR, one map per record holding its fields
// by name and its type under "$type"; arrays for lists, byte strings for PNG data, null
// for an absent record. The top record also holds the format version under "$version".
// Each record's fields are listed once, with their limits, in SaveCodec.cpp (SaveFields.h
// tells how a list reads and writes).
//
// Format versions, the rules every change of the format keeps:
// - A file without "$version" is of version 1, the format before versions were written.
// - A field added to a record raises FormatVersion and names the new version as its
//   `since`; reading an older file, the field takes the default of its declaration.
// - Fields nobody knows are ignored, so a file with extra fields still reads.
// - A file of a version above FormatVersion is refused (IsNewerFormat): a newer game wrote
//   it, and this one must neither read it as damaged nor write over it.
//
// Decode trusts nothing: bytes that are not CBOR, nesting deeper than MaxDepth, a
// wrong or missing type tag, a missing field, a value of the wrong kind or out of range
// (NaN and infinities included), or a list or byte string over its limit fail with
// "<field path>: <problem>". Encode checks the same limits, so what it writes reads back.

#include "engine/core/Status.h"
#include "engine/render/ImageCodec.h"
#include "game/state/SaveData.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <span>
#include <vector>

namespace bm {

class SaveCodec {
public:
    static constexpr const char* TypeKey = "$type";
    static constexpr const char* VersionKey = "$version";
    // The version this game writes, and the newest it reads.
    static constexpr uint32_t FormatVersion = 2;

    // Limits of a readable file.
    static constexpr size_t MaxDepth = 32;
    static constexpr size_t MaxValues = size_t{1} << 22;     // CBOR values in one file
    static constexpr size_t MaxImageBytes = size_t{64} << 20;  // one PNG
    static constexpr int32_t MaxImageSide = ImageCodec::MaxImageSide;        // pixels
    static constexpr long long MaxImagePixels = ImageCodec::MaxImagePixels; // width x height
    static constexpr size_t MaxSceneSlots = 1024;
    static constexpr size_t MaxFame = 9;                       // one per faction, None to End
    static constexpr size_t MaxHints = 4096;
    static constexpr size_t MaxStrokes = size_t{1} << 17;
    static constexpr size_t MaxColors = 25;
    static constexpr size_t MaxText = size_t{1} << 20;         // bytes of a title or guid
    static constexpr size_t MaxBalanceCategories = 256;
    static constexpr size_t MaxBalanceItems = size_t{1} << 16; // in one category

    // Fails, writing nothing, when the record breaks a limit a reader would refuse.
    static Result<std::vector<uint8_t>> Encode(const SaveData& data);
    static Result<SaveData> Decode(std::span<const uint8_t> bytes);

    // The record graph as a JSON value (byte strings as binary values), and back; Decode
    // and Encode are these plus CBOR. ToJson checks nothing.
    static nlohmann::json ToJson(const SaveData& data);
    static Result<SaveData> FromJson(const nlohmann::json& value);
    // Parses CBOR with the depth and size limits above.
    static Result<nlohmann::json> ParseCbor(std::span<const uint8_t> bytes);

    // The format version of a parsed file: 1 without "$version"; an error when it is not
    // a whole number from 1 up.
    static Result<uint32_t> VersionOf(const nlohmann::json& value);
    static bool IsNewerFormat(uint32_t version) { return version > FormatVersion; }
};

} // namespace bm
