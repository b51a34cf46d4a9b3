#pragma once
// SaveCodec: the byte form of a SaveData — CBOR, one map per record holding its fields
// by name and its type under "$type"; arrays for lists, byte strings for PNG data, null
// for an absent record. Unknown fields are ignored, so newer files stay readable.
//
// Decode trusts nothing: bytes that are not CBOR, nesting deeper than MaxDepth, a
// wrong or missing type tag, a missing field, a value of the wrong kind or out of range,
// or a list or byte string over its limit fail with "<field path>: <problem>".

#include "engine/core/Status.h"
#include "game/state/SaveData.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <span>
#include <vector>

namespace bm {

class SaveCodec {
public:
    static constexpr const char* TypeKey = "$type";

    // Limits of a readable file.
    static constexpr size_t MaxDepth = 32;
    static constexpr size_t MaxValues = size_t{1} << 22;     // CBOR values in one file
    static constexpr size_t MaxImageBytes = size_t{64} << 20;  // one PNG
    static constexpr int32_t MaxImageSide = 16384;             // pixels
    static constexpr size_t MaxSceneSlots = 1024;
    static constexpr size_t MaxFame = 9;                       // one per faction, None to End
    static constexpr size_t MaxHints = 4096;
    static constexpr size_t MaxStrokes = size_t{1} << 17;
    static constexpr size_t MaxColors = 25;
    static constexpr size_t MaxText = size_t{1} << 20;         // bytes of a title or guid

    static std::vector<uint8_t> Encode(const SaveData& data);
    static Result<SaveData> Decode(std::span<const uint8_t> bytes);

    // The record graph as a JSON value (byte strings as binary values), and back; Decode
    // and Encode are these plus CBOR.
    static nlohmann::json ToJson(const SaveData& data);
    static Result<SaveData> FromJson(const nlohmann::json& value);
    // Parses CBOR with the depth and size limits above.
    static Result<nlohmann::json> ParseCbor(std::span<const uint8_t> bytes);
};

} // namespace bm
