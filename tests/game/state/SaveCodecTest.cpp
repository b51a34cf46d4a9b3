#include "game/state/SaveCodec.h"
#include "tests/game/state/SaveFixtures.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

namespace bm {
namespace {

using json = nlohmann::json;

std::set<std::string> Keys(const json& record) {
    std::set<std::string> keys;
    for (auto it = record.begin(); it != record.end(); ++it) keys.insert(it.key());
    return keys;
}

TEST(SaveCodec, RoundTripKeepsEveryFieldOfEveryRecord) {
    const SaveData original = test::FullSave();
    const std::vector<uint8_t> bytes = SaveCodec::Encode(original).value();
    auto decoded = SaveCodec::Decode(bytes);
    ASSERT_TRUE(decoded) << decoded.message();

    // Every field of the fixture differs from its default, so a field lost on either
    // side changes the bytes written again.
    EXPECT_EQ(SaveCodec::Encode(*decoded).value(), bytes);

    const SaveData& d = *decoded;
    EXPECT_TRUE(d.CanContinue);
    EXPECT_EQ(d.money, -1234);
    EXPECT_EQ(d.fame, original.fame);
    EXPECT_EQ(d.sceneName, "Act2.2");
    EXPECT_EQ(d.easelPainting.bytes, original.easelPainting.bytes);
    ASSERT_TRUE(d.easelPainting.strokeRecord);
    ASSERT_TRUE(d.easelPainting.strokeRecord->stroke);
    EXPECT_EQ(d.easelPainting.strokeRecord->stroke->startTime, 20.25f);
    EXPECT_EQ(d.easelPainting.strokeRecord->currentControlPoint.z, -0.5f);
    ASSERT_EQ(d.easelPainting.strokeRecord->strokes.size(), 2u);
    EXPECT_EQ(d.easelPainting.strokeRecord->strokes[0].distance, 40.0f);
    ASSERT_EQ(d.scenePaintings.size(), 2u);
    EXPECT_EQ(d.scenePaintings[1].index, 3);
    EXPECT_EQ(d.scenePaintings[1].score.colorDominance, original.scenePaintings[1].score.colorDominance);
    EXPECT_EQ(d.scenePaintings[1].score.name, original.scenePaintings[1].score.name);
    ASSERT_EQ(d.historicalPaintings.size(), 1u);
    EXPECT_EQ(d.historicalPaintings[0].actMadeIn, SerializedHistoricalPainting::Act::Act3);
    EXPECT_EQ(d.historicalPaintings[0].price, 77);
    EXPECT_TRUE(d.historicalPaintings[0].wasSold);
    ASSERT_TRUE(d.Hints);
    EXPECT_EQ(*d.Hints, *original.Hints);
}

TEST(SaveCodec, FreshRecordStoresNullsAndReadsThemBack) {
    const SaveData fresh = SaveData::Fresh(300);
    const json j = SaveCodec::ToJson(fresh);
    EXPECT_TRUE(j["Hints"].is_null());
    EXPECT_TRUE(j["easelPainting"]["strokeRecord"].is_null());
    EXPECT_TRUE(j["easelPainting"]["bytes"].is_binary());

    auto decoded = SaveCodec::Decode(SaveCodec::Encode(fresh).value());
    ASSERT_TRUE(decoded) << decoded.message();
    EXPECT_FALSE(decoded->CanContinue);
    EXPECT_EQ(decoded->money, 300);
    EXPECT_EQ(decoded->fame, std::vector<float>(8, 0.0f));
    EXPECT_EQ(decoded->sceneName, "Act1.1");
    EXPECT_FALSE(decoded->Hints.has_value());
    EXPECT_FALSE(decoded->easelPainting.hasPainting);
    EXPECT_FALSE(decoded->easelPainting.strokeRecord.has_value());
    EXPECT_TRUE(decoded->easelPainting.bytes.empty());

    SaveData openStrokeless = test::FullSave();
    openStrokeless.easelPainting.strokeRecord->stroke.reset();
    auto again = SaveCodec::Decode(SaveCodec::Encode(openStrokeless).value());
    ASSERT_TRUE(again) << again.message();
    EXPECT_FALSE(again->easelPainting.strokeRecord->stroke.has_value());
}

TEST(SaveCodec, EveryRecordIsAMapOfItsFieldNamesWithATypeTag) {
    const json j = SaveCodec::ToJson(test::FullSave());
    const json& easel = j["easelPainting"];
    const json& strokeRecord = easel["strokeRecord"];
    const std::set<std::string> score = {"$type", "valid", "originality", "colorComplexity", "complementaryColor",
                                         "brushLength", "brushTime", "brushVelocity", "timeSpent", "brushStrokes",
                                         "basePrice", "name", "colorDominance", "frameLevel"};
    struct Case {
        const json* record;
        const char* type;
        std::set<std::string> keys;
    };
    const Case cases[] = {
        {&j, "SaveData", {"$type", "$version", "CanContinue", "money", "fame", "sceneName", "easelPainting", "scenePaintings",
                          "historicalPaintings", "sprayToolUnlocked", "lazyToolUnlocked", "Hints"}},
        {&easel, "SerializedEaselPainting", {"$type", "bytes", "width", "height", "strokeRecord", "hasPainting"}},
        {&strokeRecord, "SerializedStrokeRecord",
         {"$type", "RequiredDistance", "stroke", "previousControlPoint", "currentControlPoint", "strokes"}},
        {&strokeRecord["stroke"], "SerializedStroke", {"$type", "time", "startTime", "distance"}},
        {&strokeRecord["previousControlPoint"], "SerializedVector", {"$type", "x", "y", "z"}},
        {&j["scenePaintings"][0], "SerializedPainting", {"$type", "bytes", "width", "height", "isLandscape", "index", "score"}},
        {&j["scenePaintings"][0]["score"], "PaintingScore", score},
        {&j["historicalPaintings"][0], "SerializedHistoricalPainting",
         {"$type", "bytes", "width", "height", "score", "actMadeIn", "isLandscape", "price", "wasSold"}},
        {&j["Hints"][0], "SingleFireNotification", {"$type", "guid", "hasTriggered"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        ASSERT_TRUE(c.record->is_object());
        EXPECT_EQ((*c.record)[SaveCodec::TypeKey], c.type);
        EXPECT_EQ(Keys(*c.record), c.keys);
    }
    EXPECT_TRUE(j["scenePaintings"][0]["bytes"].is_binary());
}

TEST(SaveCodec, UnknownFieldsAreIgnored) {
    json j = SaveCodec::ToJson(test::FullSave());
    j["addedInALaterVersion"] = 5;
    j["easelPainting"]["brushSize"] = 11;
    auto decoded = SaveCodec::Decode(json::to_cbor(j));
    ASSERT_TRUE(decoded) << decoded.message();
    EXPECT_EQ(decoded->money, -1234);
}

// A well-formed CBOR document that is not a SaveData must never be taken for one.
TEST(SaveCodec, RecordsOfAnotherShapeAreRejectedWithTheFieldPath) {
    struct Case {
        const char* what;
        std::function<void(json&)> change;
        const char* expected; // part of the error message
    };
    const Case cases[] = {
        {"a map of another type", [](json& j) { j = json{{"$type", "Prefs"}, {"Language", "en-gb"}}; }, "expected a SaveData record, found Prefs"},
        {"a map without tag", [](json& j) { j.erase("$type"); }, "type tag"},
        {"an array", [](json& j) { j = json::array({1, 2, 3}); }, "expected a SaveData record"},
        {"a missing field", [](json& j) { j.erase("money"); }, "money: missing"},
        {"a string for a bool", [](json& j) { j["CanContinue"] = "yes"; }, "CanContinue: expected true or false"},
        {"money beyond 32 bits", [](json& j) { j["money"] = int64_t{1} << 40; }, "money: out of range"},
        {"a float for an integer", [](json& j) { j["money"] = 1.5; }, "money: expected an integer"},
        {"ten fame values", [](json& j) { j["fame"] = std::vector<float>(10, 0.0f); }, "fame: more than 9"},
        {"a text in fame", [](json& j) { j["fame"][2] = "x"; }, "fame[2]: expected a number"},
        {"a null easel painting", [](json& j) { j["easelPainting"] = nullptr; }, "easelPainting: expected a SerializedEaselPainting"},
        {"a misnamed nested record", [](json& j) { j["scenePaintings"][1]["score"]["$type"] = "Histogram"; },
         "scenePaintings[1].score: expected a PaintingScore record, found Histogram"},
        {"a negative width", [](json& j) { j["scenePaintings"][0]["width"] = -4; }, "scenePaintings[0].width: out of range"},
        {"a huge height", [](json& j) { j["historicalPaintings"][0]["height"] = 1 << 20; }, "historicalPaintings[0].height: out of range"},
        {"an image with one side 0", [](json& j) { j["scenePaintings"][0]["width"] = 0; }, "scenePaintings[0].width"},
        {"an array for image bytes", [](json& j) { j["scenePaintings"][0]["bytes"] = json::array({1, 2}); }, "bytes: expected a byte string"},
        {"eleven sold paintings", [](json& j) { j["historicalPaintings"] = json::array(); for (int i = 0; i < 11; ++i) j["historicalPaintings"].push_back(j["scenePaintings"][0]); }, "historicalPaintings: more than 10"},
        {"an unknown act", [](json& j) { j["historicalPaintings"][0]["actMadeIn"] = 4; }, "actMadeIn: out of range"},
        {"26 colour shares", [](json& j) { j["scenePaintings"][0]["score"]["colorDominance"].push_back(0.0f); }, "colorDominance: more than 25"},
        {"a float beyond single precision", [](json& j) { j["easelPainting"]["strokeRecord"]["RequiredDistance"] = 1e300; }, "RequiredDistance: out of range"},
        {"a hint without guid", [](json& j) { j["Hints"][1].erase("guid"); }, "Hints[1].guid: missing"},
        {"a number for the hints", [](json& j) { j["Hints"] = 3; }, "Hints: expected an array"},
        {"a painting on the easel of 0 x 0", [](json& j) {
             j["easelPainting"]["width"] = 0; j["easelPainting"]["height"] = 0; j["easelPainting"]["bytes"] = json::binary({}); },
         "easelPainting.hasPainting"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        json j = SaveCodec::ToJson(test::FullSave());
        c.change(j);
        auto decoded = SaveCodec::Decode(json::to_cbor(j));
        ASSERT_FALSE(decoded);
        EXPECT_NE(decoded.message().find(c.expected), std::string::npos) << decoded.message();
    }
}

TEST(SaveCodec, TruncatedAndRandomBytesFailCleanly) {
    const std::vector<uint8_t> bytes = SaveCodec::Encode(test::FullSave()).value();
    for (size_t cut = 0; cut < bytes.size(); cut += 1 + cut / 64) {
        auto decoded = SaveCodec::Decode(std::span(bytes.data(), cut));
        EXPECT_FALSE(decoded) << "prefix of " << cut << " bytes";
    }

    std::vector<uint8_t> trailing = bytes;
    trailing.push_back(0);
    EXPECT_FALSE(SaveCodec::Decode(trailing));

    std::mt19937 rng(1234);
    for (int trial = 0; trial < 300; ++trial) {
        std::vector<uint8_t> noise(rng() % 2048);
        for (auto& b : noise) b = static_cast<uint8_t>(rng());
        EXPECT_FALSE(SaveCodec::Decode(noise));
        // Flipped bytes inside a real save: either rejected or still a well-formed record.
        std::vector<uint8_t> flipped = bytes;
        for (int k = 0; k < 4; ++k) flipped[rng() % flipped.size()] ^= static_cast<uint8_t>(1 + rng() % 255);
        if (auto d = SaveCodec::Decode(flipped)) {
            EXPECT_LE(d->fame.size(), SaveCodec::MaxFame);
        }
    }
}

TEST(SaveCodec, DeepNestingAndHugeDeclaredSizesAreRefused) {
    std::vector<uint8_t> nested(200000, 0x81); // arrays of one array of one array ...
    nested.push_back(0xf6);
    auto deep = SaveCodec::Decode(nested);
    ASSERT_FALSE(deep);
    EXPECT_NE(deep.message().find("nested deeper"), std::string::npos) << deep.message();

    // An array that claims 2^32 entries, and a byte string that claims 2^60 bytes.
    const std::vector<uint8_t> bigArray = {0x9a, 0xff, 0xff, 0xff, 0xff, 0x01};
    const std::vector<uint8_t> bigBytes = {0x5b, 0x10, 0, 0, 0, 0, 0, 0, 0, 0x01};
    EXPECT_FALSE(SaveCodec::Decode(bigArray));
    EXPECT_FALSE(SaveCodec::Decode(bigBytes));
}

} // namespace
} // namespace bm
