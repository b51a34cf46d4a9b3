/*
 * Checks that a SaveData record survives the trip through JSON and CBOR and back, and that damaged
 * input is refused with a message naming the path of the field at fault. The rejection tests take
 * the JSON of a full fixture, change one thing, turn it into CBOR with the JSON library and hand
 * that to Decode, so the damage does not have to pass Encode's own checks. Others start from raw
 * bytes, from a file of the first format or from a damaged record in memory. The last test works
 * below the codec, on a small two-version record read and written directly through its field
 * table.
 */
#include "game/state/SaveCodec.h"

#include "engine/data/FileUtil.h"
#include "game/state/SaveFields.h"
#include "tests/game/state/SaveFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <random>
#include <set>

namespace bm {
namespace {

using json = nlohmann::json;

// Returning a set makes the comparison independent of key order, and comparing whole sets catches
// a surplus key as well as an absent one. The argument must be an object: key() throws for an
// array element, which is why the caller asserts is_object() first.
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

    // A field dropped by both Encode and Decode would leave the two byte strings equal, so values
    // are also compared with the fixture or with literals.
    const SaveData& d = *decoded;
    EXPECT_TRUE(d.CanContinue);
    EXPECT_EQ(d.money, -1234);
    EXPECT_EQ(d.fame, original.fame);
    EXPECT_EQ(d.sceneName, "Act2.2");
    EXPECT_EQ(d.easelPainting.bytes, original.easelPainting.bytes);
    // These are assertions because the lines below dereference the optionals and index the
    // vectors; a mere expectation would carry on into an empty one after a failure.
    ASSERT_TRUE(d.easelPainting.strokeRecord);
    ASSERT_TRUE(d.easelPainting.strokeRecord->stroke);
    // Exact comparison works here because 20.25, -0.5 and 40 have exact binary forms and pass
    // through float and double unchanged.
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
    // An empty optional is written as an explicit null and its key stays in the map. An empty
    // image is different: its bytes are still a byte string, of length 0.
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

    // Optionals nest: a stroke record can be present while its inner stroke is not. The fresh
    // record has no stroke record at all, so this case needs a full save with just the inner value
    // reset.
    SaveData openStrokeless = test::FullSave();
    openStrokeless.easelPainting.strokeRecord->stroke.reset();
    auto again = SaveCodec::Decode(SaveCodec::Encode(openStrokeless).value());
    ASSERT_TRUE(again) << again.message();
    EXPECT_FALSE(again->easelPainting.strokeRecord->stroke.has_value());
}

TEST(SaveCodec, EveryRecordIsAMapOfItsFieldNamesWithATypeTag) {
    const json j = SaveCodec::ToJson(test::FullSave());
    // Since j is const, operator[] cannot insert an absent key, and looking one up would be
    // undefined behaviour. The fixture therefore has to fill each record named below, with at
    // least one entry in each list that is indexed.
    const json& easel = j["easelPainting"];
    const json& strokeRecord = easel["strokeRecord"];
    const std::set<std::string> score = {"$type", "valid", "originality", "colorComplexity", "complementaryColor",
                                         "brushLength", "brushTime", "brushVelocity", "timeSpent", "brushStrokes",
                                         "basePrice", "name", "colorDominance", "frameLevel"};
    // The record pointers refer into j, which has to outlive the table and stay unmodified while
    // it is in use.
    struct Case {
        const json* record;
        const char* type;
        std::set<std::string> keys;
    };
    // In this table the top record alone carries $version; the nested ones have just their $type
    // tag, so one version applies to the whole file. A field added to one of these records must be
    // added to its key set here too, or the comparison fails.
    const Case cases[] = {
        {&j, "SaveData", {"$type", "$version", "CanContinue", "money", "fame", "sceneName", "easelPainting", "scenePaintings",
                          "historicalPaintings", "sprayToolUnlocked", "lazyToolUnlocked", "Hints", "runningBalance",
                          "lastWeekBudget"}},
        {&j["runningBalance"], "SerializedBalance", {"$type", "categories"}},
        {&j["runningBalance"]["categories"][0], "SerializedBalanceCategory", {"$type", "name", "items"}},
        {&j["runningBalance"]["categories"][0]["items"][0], "SerializedBalanceItem",
         {"$type", "name", "amount", "stampDays", "stampMillis"}},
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
    // Image bytes have to be a CBOR byte string; Decode refuses an array of numbers in their
    // place, as the rejection test shows.
    EXPECT_TRUE(j["scenePaintings"][0]["bytes"].is_binary());
}

TEST(SaveCodec, UnknownFieldsAreIgnored) {
    json j = SaveCodec::ToJson(test::FullSave());
    // One unknown key goes into the top record and one into a nested record, since each map is
    // read against its own field table.
    j["addedInALaterVersion"] = 5;
    j["easelPainting"]["brushSize"] = 11;
    auto decoded = SaveCodec::Decode(json::to_cbor(j));
    ASSERT_TRUE(decoded) << decoded.message();
    EXPECT_EQ(decoded->money, -1234);
}

// A well-formed CBOR document that is not a SaveData must never be taken for one.
TEST(SaveCodec, RecordsOfAnotherShapeAreRejectedWithTheFieldPath) {
    // Each row damages an otherwise valid save. The change gets the JSON by reference, so it can
    // edit one field or, as the first row does, replace the whole document.
    struct Case {
        const char* what;
        std::function<void(json&)> change;
        const char* expected; // part of the error message
    };
    // Some rows also pin the order of checks. The eleven sold paintings are really scene paintings
    // with the wrong type tag, yet the count is what must be reported, so the list length is
    // checked before its entries are read. The colour share row adds one entry and expects the
    // limit of 25 to break, so the fixture must already hold 25. 1e300 is a finite double above
    // the float maximum of about 3.4e38, hence "out of range" and not "not a finite number". For
    // 8192 x 8192 the complaint is about the image as a whole, not about one side.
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
        {"NaN in fame", [](json& j) { j["fame"][1] = std::nan(""); }, "fame[1]: not a finite number"},
        {"an infinite originality", [](json& j) { j["scenePaintings"][0]["score"]["originality"] = INFINITY; },
         "scenePaintings[0].score.originality: not a finite number"},
        {"a base price of minus infinity", [](json& j) { j["historicalPaintings"][0]["score"]["basePrice"] = -INFINITY; },
         "historicalPaintings[0].score.basePrice: not a finite number"},
        {"NaN in a colour share", [](json& j) { j["scenePaintings"][1]["score"]["colorDominance"][3] = std::nan(""); },
         "scenePaintings[1].score.colorDominance[3]: not a finite number"},
        {"a picture larger than any image", [](json& j) { j["scenePaintings"][0]["width"] = 8192; j["scenePaintings"][0]["height"] = 8192; },
         "scenePaintings[0].width: an image of 8192 x 8192 pixels"},
        {"a hint without guid", [](json& j) { j["Hints"][1].erase("guid"); }, "Hints[1].guid: missing"},
        {"a number for the hints", [](json& j) { j["Hints"] = 3; }, "Hints: expected an array"},
        {"a painting on the easel of 0 x 0", [](json& j) {
             // Both sides and the bytes are emptied together so that the image agrees with itself.
             // What remains to object to is hasPainting, which claims a picture where there is
             // none; a fresh save with no bytes and hasPainting false loads.
             j["easelPainting"]["width"] = 0; j["easelPainting"]["height"] = 0; j["easelPainting"]["bytes"] = json::binary({}); },
         "easelPainting.hasPainting"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The JSON is built anew for each row, because the change modifies it and damage must not
        // pile up from row to row.
        json j = SaveCodec::ToJson(test::FullSave());
        c.change(j);
        // CBOR can carry NaN and infinity, which JSON text cannot, so those rows reach Decode with
        // their values intact.
        auto decoded = SaveCodec::Decode(json::to_cbor(j));
        ASSERT_FALSE(decoded);
        // The expected text is searched for as a part of the message, so wording around it may
        // change, but the field path and the reason given in the row must stay.
        EXPECT_NE(decoded.message().find(c.expected), std::string::npos) << decoded.message();
    }
}

TEST(SaveCodec, TruncatedAndRandomBytesFailCleanly) {
    const std::vector<uint8_t> bytes = SaveCodec::Encode(test::FullSave()).value();
    // The step grows with the length: it is 1 below 64, 2 from 64 to 127, and 101 at 6400. Short
    // prefixes are thus all tried, starting with empty input, while a long save needs far fewer
    // decodes than it has bytes. The full length is never reached, so each attempt must fail.
    for (size_t cut = 0; cut < bytes.size(); cut += 1 + cut / 64) {
        auto decoded = SaveCodec::Decode(std::span(bytes.data(), cut));
        EXPECT_FALSE(decoded) << "prefix of " << cut << " bytes";
    }

    // A zero byte is a complete CBOR item, the integer 0. It must still be refused, because
    // nothing may follow the record.
    std::vector<uint8_t> trailing = bytes;
    trailing.push_back(0);
    EXPECT_FALSE(SaveCodec::Decode(trailing));

    // The fixed seed gives the same inputs on each run, so a failing trial can be repeated.
    std::mt19937 rng(1234);
    for (int trial = 0; trial < 300; ++trial) {
        // The length runs from 0 to 2047, so empty input can occur here too.
        std::vector<uint8_t> noise(rng() % 2048);
        for (auto& b : noise) b = static_cast<uint8_t>(rng());
        EXPECT_FALSE(SaveCodec::Decode(noise));
        // Flipped bytes inside a real save: either rejected or still a well-formed record.
        std::vector<uint8_t> flipped = bytes;
        // The mask is 1 to 255 and never 0, so each XOR changes the byte it hits. Two of the four
        // may hit the same byte and cancel out, which does no harm since both outcomes are
        // accepted below.
        for (int k = 0; k < 4; ++k) flipped[rng() % flipped.size()] ^= static_cast<uint8_t>(1 + rng() % 255);
        // A flip may land in image data or in a number and leave a readable record. Such a record
        // must still keep the limits of the format, with the length of fame as the sample.
        if (auto d = SaveCodec::Decode(flipped)) {
            EXPECT_LE(d->fame.size(), SaveCodec::MaxFame);
        }
    }
}

TEST(SaveCodec, DeepNestingAndHugeDeclaredSizesAreRefused) {
    // A parser that recurses once per level would need 200000 stack frames for this input, so the
    // depth has to be limited while parsing.
    std::vector<uint8_t> nested(200000, 0x81); // arrays of one array of one array ...
    // The null fills the innermost array and makes the document complete. Depth is then the reason
    // left to refuse it, and the message check confirms that it was the one given.
    nested.push_back(0xf6);
    auto deep = SaveCodec::Decode(nested);
    ASSERT_FALSE(deep);
    EXPECT_NE(deep.message().find("nested deeper"), std::string::npos) << deep.message();

    // An array that claims 2^32 entries, and a byte string that claims 2^60 bytes.
    const std::vector<uint8_t> bigArray = {0x9a, 0xff, 0xff, 0xff, 0xff, 0x01};
    // The lead byte 0x5b announces an eight-byte length, here 0x10 followed by seven zeros, which
    // is 2^60, and a single byte of content follows. The array above likewise has one entry behind
    // its huge count. A reader that reserved the announced size before looking at the input left
    // would try to allocate it.
    const std::vector<uint8_t> bigBytes = {0x5b, 0x10, 0, 0, 0, 0, 0, 0, 0, 0x01};
    EXPECT_FALSE(SaveCodec::Decode(bigArray));
    EXPECT_FALSE(SaveCodec::Decode(bigBytes));
}

// Decoded and written again, a record must write what Decode reads back: Encode refuses
// what a reader would refuse, so a bad value in memory never damages the file.
TEST(SaveCodec, EncodeRefusesWhatDecodeWouldRefuse) {
    // The change works on the record in memory, not on its JSON, so the checks under test are
    // those on the writing side.
    struct Case {
        const char* what;
        std::function<void(SaveData&)> change;
        const char* expected;
    };
    // Each row has a counterpart in the Decode table above and expects the same kind of message,
    // so a limit changed on one side has to be changed on the other.
    const Case cases[] = {
        {"NaN fame", [](SaveData& d) { d.fame[2] = std::numeric_limits<float>::quiet_NaN(); }, "fame[2]: not a finite number"},
        {"an infinite score", [](SaveData& d) { d.scenePaintings[1].score.timeSpent = INFINITY; },
         "scenePaintings[1].score.timeSpent: not a finite number"},
        {"eleven sold paintings", [](SaveData& d) { d.historicalPaintings.resize(11, d.historicalPaintings[0]); },
         "historicalPaintings: more than 10"},
        {"an easel painting of 0 x 0", [](SaveData& d) { d.easelPainting.width = d.easelPainting.height = 0; d.easelPainting.bytes.clear(); },
         "easelPainting.hasPainting"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SaveData d = test::FullSave();
        c.change(d);
        auto encoded = SaveCodec::Encode(d);
        ASSERT_FALSE(encoded);
        EXPECT_NE(encoded.message().find(c.expected), std::string::npos) << encoded.message();
    }
}

TEST(SaveCodec, TheFirstFormatAlwaysLoads) {
    auto bytes = ReadBinaryFile(test::FirstFormatSave().string());
    ASSERT_TRUE(bytes) << bytes.message();
    // ParseCbor stops at the JSON, before fields are matched, which lets the test see that the
    // version key really is absent. VersionOf must then answer 1 rather than fail.
    auto parsed = SaveCodec::ParseCbor(*bytes);
    ASSERT_TRUE(parsed) << parsed.message();
    EXPECT_FALSE(parsed->contains(SaveCodec::VersionKey)); // written before versions were
    ASSERT_TRUE(SaveCodec::VersionOf(*parsed));
    EXPECT_EQ(*SaveCodec::VersionOf(*parsed), 1u);

    auto decoded = SaveCodec::Decode(*bytes);
    ASSERT_TRUE(decoded) << decoded.message();
    const SaveData& d = *decoded;
    const SaveData full = test::FullSave();
    EXPECT_TRUE(d.CanContinue);
    // The file holds 1234 where the fixture has -1234, so the two records cannot be compared as a
    // whole and are checked field by field.
    EXPECT_EQ(d.money, 1234);
    EXPECT_EQ(d.fame, full.fame);
    EXPECT_EQ(d.sceneName, "Act2.2");
    EXPECT_TRUE(d.easelPainting.hasPainting);
    EXPECT_EQ(d.easelPainting.width, 12);
    EXPECT_EQ(d.easelPainting.height, 8);
    EXPECT_EQ(d.easelPainting.strokeRecord, full.easelPainting.strokeRecord);
    ASSERT_EQ(d.scenePaintings.size(), 2u);
    EXPECT_EQ(d.scenePaintings[0].index, 0);
    EXPECT_EQ(d.scenePaintings[1].index, 3);
    EXPECT_EQ(d.scenePaintings[1].width, 6);
    EXPECT_EQ(d.scenePaintings[1].height, 8);
    EXPECT_TRUE(d.scenePaintings[0].isLandscape);
    EXPECT_FALSE(d.scenePaintings[1].isLandscape);
    EXPECT_EQ(d.scenePaintings[0].score, full.scenePaintings[0].score);
    EXPECT_EQ(d.scenePaintings[1].score, full.scenePaintings[1].score);
    ASSERT_EQ(d.historicalPaintings.size(), 1u);
    EXPECT_EQ(d.historicalPaintings[0].score, full.historicalPaintings[0].score);
    EXPECT_EQ(d.historicalPaintings[0].actMadeIn, SerializedHistoricalPainting::Act::Act3);
    EXPECT_EQ(d.historicalPaintings[0].price, 77);
    EXPECT_TRUE(d.historicalPaintings[0].wasSold);
    EXPECT_TRUE(d.sprayToolUnlocked);
    EXPECT_FALSE(d.lazyToolUnlocked);
    EXPECT_EQ(d.Hints, full.Hints);
    // These optionals have no key in a file of version 1 and must come out empty instead of
    // causing a "missing" error.
    EXPECT_FALSE(d.runningBalance.has_value()) << "the first format has no balances";
    EXPECT_FALSE(d.lastWeekBudget.has_value());

    // Written again it is of the current version and holds the same record.
    const json again = SaveCodec::ToJson(d);
    EXPECT_EQ(again[SaveCodec::VersionKey], SaveCodec::FormatVersion);
    auto reread = SaveCodec::Decode(SaveCodec::Encode(d).value());
    ASSERT_TRUE(reread) << reread.message();
    EXPECT_EQ(reread->scenePaintings[1].bytes, d.scenePaintings[1].bytes);
    EXPECT_EQ(reread->Hints, d.Hints);
}

TEST(SaveCodec, EveryFuzzSeedLoads) {
    // parent_path() steps from the assets directory to the folder that also holds tests. With a
    // trailing slash in the macro it would strip just the slash and the corpus would not be found.
    const auto corpus = std::filesystem::path(BRUSHMONGER_SOURCE_ASSETS).parent_path() / "tests/fuzz/corpus/fuzz_save";
    int seeds = 0;
    // The iterator does not descend into subdirectories, and each entry it meets has to decode, so
    // an input that is meant to be refused cannot be kept in this folder.
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        SCOPED_TRACE(entry.path().filename().string());
        auto decoded = SaveCodec::Decode(*ReadBinaryFile(entry.path().string()));
        EXPECT_TRUE(decoded) << decoded.message();
        ++seeds;
    }
    // An empty folder would run the loop zero times and pass without having tested anything.
    EXPECT_GT(seeds, 0);
}

TEST(SaveCodec, TheFormatVersionDecidesWhatAFileMayLack) {
    struct Case {
        const char* what;
        std::function<void(json&)> change;
        const char* expected; // part of the error, or nullptr when the file reads
    };
    // Without the key a file counts as version 1, and a full current save still reads that way:
    // fields newer than the version are accepted when present. Version numbers start at 1 and must
    // be integers, so 0, -1, 1.5 and the text "2" are refused and not converted. A newer version
    // gets its own message, apart from that for a malformed one.
    const Case cases[] = {
        {"the current version", [](json&) {}, nullptr},
        {"no version: the first format", [](json& j) { j.erase(SaveCodec::VersionKey); }, nullptr},
        {"a newer version", [](json& j) { j[SaveCodec::VersionKey] = SaveCodec::FormatVersion + 1; }, "is newer than this game reads"},
        {"version 0", [](json& j) { j[SaveCodec::VersionKey] = 0; }, "$version: expected a format version"},
        {"a negative version", [](json& j) { j[SaveCodec::VersionKey] = -1; }, "$version: expected a format version"},
        {"a text version", [](json& j) { j[SaveCodec::VersionKey] = "2"; }, "$version: expected a format version"},
        {"a fractional version", [](json& j) { j[SaveCodec::VersionKey] = 1.5; }, "$version: expected a format version"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        json j = SaveCodec::ToJson(test::FullSave());
        c.change(j);
        auto decoded = SaveCodec::Decode(json::to_cbor(j));
        if (!c.expected) {
            EXPECT_TRUE(decoded) << decoded.message();
            continue;
        }
        ASSERT_FALSE(decoded);
        EXPECT_NE(decoded.message().find(c.expected), std::string::npos) << decoded.message();
    }
    // The limit is exclusive: the current version itself does not count as newer.
    EXPECT_TRUE(SaveCodec::IsNewerFormat(SaveCodec::FormatVersion + 1));
    EXPECT_FALSE(SaveCodec::IsNewerFormat(SaveCodec::FormatVersion));
}

// A record of two versions: `added` came with version 2.
struct VersionedSample {
    int32_t kept = 0;
    // The default is neither 0 nor the 9 used in the test files, so a result of 7 can come just
    // from this initializer.
    int32_t added = 7;
    std::vector<float> shares;
};

} // namespace

namespace save {
// The unnamed namespace is closed and reopened around this block because a specialization must be
// declared in the template's own namespace or one enclosing it. It also has to come before the
// first ReadRecord or WriteRecord of this type, which would otherwise instantiate the general
// template.
template <>
struct Schema<VersionedSample> {
    static constexpr const char* type = "VersionedSample";
    // The key string and the member pointer tie each file entry to its place in the struct. With
    // since = 2, a version 1 file may lack "added", while from version 2 on its absence is an
    // error. count is an upper limit, not an exact length: one share passes and four do not.
    static constexpr auto fields = std::tuple{
        Field{"kept", &VersionedSample::kept},
        Field{"added", &VersionedSample::added, {.min = 0, .max = 100, .since = 2}},
        Field{"shares", &VersionedSample::shares, {.count = 3}},
    };
};
} // namespace save

namespace {

TEST(SaveFields, AFieldAddedLaterTakesItsDefaultInOlderFilesOnly) {
    // The version is handed to ReadRecord as an argument, so these samples carry no $version key.
    // In rows that must fail, the 0 for added is never compared.
    struct Case {
        const char* what;
        json file;
        uint32_t version;
        int32_t added;        // expected, when the file reads
        const char* expected; // part of the error, or nullptr
    };
    // The inner braces make shares an array of one number. 0.5 is exact in both float and double,
    // which the comparison at the end of the test relies on; 0.1 would differ after the trip
    // through float.
    const json withAdded = {{"$type", "VersionedSample"}, {"kept", 4}, {"added", 9}, {"shares", {0.5}}};
    json withoutAdded = withAdded;
    withoutAdded.erase("added");
    json withUnknown = withAdded;
    withUnknown["later"] = json::array({1, 2});
    json tooMany = withAdded;
    tooMany["shares"] = {0.1, 0.2, 0.3, 0.4};
    json outOfRange = withAdded;
    outOfRange["added"] = 101;
    // The second row shows that since permits absence but does not hide a value: a version 1 file
    // that has the field yields 9, not the default 7.
    const Case cases[] = {
        {"version 1 without the field", withoutAdded, 1, 7, nullptr},
        {"version 1 with the field", withAdded, 1, 9, nullptr},
        {"version 2 with the field", withAdded, 2, 9, nullptr},
        {"version 2 without the field", withoutAdded, 2, 0, "sample.added: missing"},
        {"an unknown field", withUnknown, 2, 9, nullptr},
        {"a list over its count", tooMany, 2, 0, "sample.shares: more than 3 entries"},
        {"a value over its maximum", outOfRange, 2, 0, "sample.added: out of range"},
    };
    const save::Path root;
    // The child name becomes the start of the path in error messages, as in "sample.added:
    // missing".
    const save::Path sample = root.Child("sample");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // At this level a bad record is reported by throwing FormatError, not through a result
        // object as with Decode.
        try {
            const VersionedSample read = save::ReadRecord<VersionedSample>(c.file, sample, c.version);
            // Reaching this line in a row with an expected error means the bad file was accepted,
            // so the pointer must be null here, and non-null in the handler below.
            EXPECT_EQ(c.expected, nullptr) << "read, though it should fail with " << c.expected;
            EXPECT_EQ(read.kept, 4);
            EXPECT_EQ(read.added, c.added);
        } catch (const save::FormatError& e) {
            ASSERT_NE(c.expected, nullptr) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
    // Writing is compared as a whole object: the type tag and the three fields, with no version
    // key, since WriteRecord adds none for this record.
    EXPECT_EQ(save::WriteRecord(VersionedSample{4, 9, {0.5f}}), withAdded);
}

} // namespace
} // namespace bm
