/*
 * Checks the histogram store on disk: one binary file of a fixed 992004 bytes with room for 80
 * records, and the older folder of text files that it replaces. Encode and Decode are tested on
 * bytes in memory, while SaveToFile, Load and ClearStore work on real files. The fixture points
 * the persistent data path at a temporary folder, and the paths must be initialised again after
 * that switch. Where the older folder exists, Load reads it in place of the store, and the next
 * successful save removes it.
 */
#include "engine/core/Log.h"
#include "engine/data/BinaryReader.h"
#include "engine/data/BinaryWriter.h"
#include "engine/data/FileUtil.h"
#include "engine/data/Paths.h"
#include "game/evaluation/HistogramEvaluator.h"
#include "game/evaluation/HistogramWriter.h"
#include "tests/game/evaluation/EvalFixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace bm {
namespace {

namespace fs = std::filesystem;
using evaltest::Flat;
using evaltest::Paint;

// A grey 32 x 32 canvas has 2 x 2 pixels per chunk, so its one filled bucket per channel holds 4.
HistogramEvaluator StoreCanvas(float shade) { return *HistogramEvaluator::Create(Flat(32, 32, {shade, shade, shade})); }

std::vector<HistogramEvaluator> Canvases(int n) {
    std::vector<HistogramEvaluator> out;
    // The shades repeat after eight canvases, so canvas 0 and canvas 8 have equal counts. Their
    // ids still differ, which is why the tests compare lists by id.
    for (int i = 0; i < n; ++i) out.push_back(StoreCanvas(static_cast<float>(i % 8) / 7.0f));
    return out;
}

std::vector<std::string> Ids(const std::vector<HistogramEvaluator>& hs) {
    std::vector<std::string> ids;
    for (const auto& h : hs) ids.push_back(h.histogram.id);
    return ids;
}

class HistogramStore : public ::testing::Test {
protected:
    void SetUp() override {
        // Kept for TearDown, because the data path is global and outlives the test.
        previousData = Paths::PersistentDataPath();
        Paths::SetPersistentDataPath(folder.path());
        // The store and folder paths are worked out here from the data path. Without this call
        // after the switch they would still point to the previous folder, and the tests would
        // write there.
        HistogramEvaluator::InitPaths();
    }
    void TearDown() override {
        Paths::SetPersistentDataPath(previousData);
        // Needed for the same reason as in SetUp: it moves the derived paths back along with the
        // data path.
        HistogramEvaluator::InitPaths();
    }
    const std::string& store() const { return HistogramEvaluator::StoreFilePath(); }
    const std::string& legacy() const { return HistogramEvaluator::LegacyFolderPath(); }
    uintmax_t StoreSize() const { return fs::file_size(store()); }
    // Reads the count from the first four bytes of the file itself. Load cannot stand in for it,
    // since it looks at the older folder first when there is one.
    int32_t StoredCount() const {
        auto bytes = *ReadBinaryFile(store());
        BinaryReader r(bytes);
        return r.ReadInt32();
    }
    void WriteLegacy(const std::string& name, const std::string& text) const {
        // Creating the folder is enough to change what Load reads, even before a file is in it.
        fs::create_directories(legacy());
        // The stream is a temporary, so the file is written out and closed at the end of this
        // statement, before the test goes on to load it.
        std::ofstream(fs::path(legacy()) / name) << text;
    }
    void WriteStore(const std::vector<uint8_t>& bytes) const { ASSERT_TRUE(WriteFileAtomic(store(), bytes.data(), bytes.size()).ok()); }

    evaltest::TempFolder folder;
    std::string previousData;
};

TEST_F(HistogramStore, PathsAreUnderThePersistentDataFolder) {
    EXPECT_EQ(store(), folder.path() + "/phists.data");
    EXPECT_EQ(legacy(), folder.path() + "/phists/");
}

TEST_F(HistogramStore, RecordLayout) {
    const std::vector<HistogramEvaluator> one = {StoreCanvas(1.0f)};
    const std::vector<uint8_t> bytes = HistogramWriter::Encode(one);
    // 992004 is 4 bytes of count plus 80 times 12400. A record with a 36-character id takes 12337
    // bytes, so even a single record is followed by free space up to the fixed size.
    ASSERT_EQ(bytes.size(), 992004u);
    BinaryReader r(bytes);
    EXPECT_EQ(r.ReadInt32(), 1);
    EXPECT_EQ(bytes[4], 36); // the GUID's length in one byte
    EXPECT_EQ(r.ReadString(64), one[0].histogram.id);
    // The three integers are buckets per channel, pixels in a chunk and number of chunks. With the
    // 37 bytes of the id they make a record header of 49 bytes.
    EXPECT_EQ(r.ReadInt32(), 8);
    EXPECT_EQ(r.ReadInt32(), 4);   // 32 x 32 canvas: 2 x 2 pixels per chunk
    EXPECT_EQ(r.ReadInt32(), 256);
    // First chunk: r counts (all white: bucket 7 holds 4), then g, then b.
    for (int channel = 0; channel < 3; ++channel)
        for (int bucket = 0; bucket < 8; ++bucket) EXPECT_EQ(r.ReadInt16(), bucket == 7 ? 4 : 0);
    // Adds up the record: 37 bytes of id, 12 of integers and 256 chunks of 48 bytes (3 channels x
    // 8 buckets x 2 bytes) make 12337. The reader has passed one chunk, so 255 remain.
    EXPECT_EQ(4 + 12337u, r.position() + 255u * 48u);
    // 80 records fit the fixed size; more are not written.
    std::vector<HistogramEvaluator> many = Canvases(81);
    const HistogramWriter::Decoded decoded = HistogramWriter::Decode(HistogramWriter::Encode(many));
    // Nothing dropped also means that the count was written as 80. A stored 81 would be reported,
    // as the damaged store cases show.
    EXPECT_TRUE(decoded.dropped.empty());
    EXPECT_EQ(Ids(decoded.histograms), Ids(std::vector<HistogramEvaluator>(many.begin(), many.begin() + 80)));
    EXPECT_EQ(decoded.histograms.back().histogram, many[79].histogram);
}

TEST_F(HistogramStore, DecodeKeepsTheValidRecordsOfADamagedStore) {
    const std::vector<HistogramEvaluator> canvases = Canvases(3);
    const std::vector<uint8_t> good = HistogramWriter::Encode(canvases);
    // Overwrites bytes in place and keeps the length, so offset plus the new bytes must stay
    // inside the store.
    auto patched = [&](size_t offset, std::vector<uint8_t> bytes) {
        std::vector<uint8_t> out = good;
        std::copy(bytes.begin(), bytes.end(), out.begin() + static_cast<std::ptrdiff_t>(offset));
        return out;
    };
    // Where the second record starts: after the count and one full record. Inside it, the id fills
    // bytes 0 to 36, buckets per channel start at 37, pixels in a chunk at 41, the number of
    // chunks at 45 and the counts at 49.
    const size_t record1 = 4 + 12337;
    std::vector<HistogramEvaluator> longId = canvases;
    longId[0].histogram.id = std::string(300, 'a');
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        std::vector<size_t> kept; // indices into `canvases`
        const char* message;
    };
    // What survives depends on whether the end of the bad record can still be found. A negative
    // count or pixel number leaves the layout intact, so record 2 is kept. Nine buckets or an
    // absurd id length leave the next start unknown, so everything from there on is lost. The
    // absurd length is written in groups of seven bits: FF FF FF 7F gives 28 set bits, which is
    // 268435455.
    const Case cases[] = {
        {"short header", {1, 0}, {}, "store header: unexpected end of data"},
        {"count 81", patched(0, {81, 0, 0, 0}), {0, 1, 2}, "store count 81 is outside 0..80, read as 80"},
        {"negative count", patched(0, {0xFF, 0xFF, 0xFF, 0xFF}), {}, "store count -1 is outside 0..80, read as 0"},
        {"count past the records", patched(0, {4, 0, 0, 0}), {0, 1, 2},
         "store record 3: zero bytes (free space) where a record should start; it and the 0 after it are dropped"},
        {"cut short", std::vector<uint8_t>(good.begin(), good.begin() + 4 + 12337 + 100), {0},
         "store record 1: 256 chunks of 8 buckets run past the end; it and the 1 after it are dropped"},
        {"cut in a header", std::vector<uint8_t>(good.begin(), good.begin() + record1 + 40), {0},
         "store record 1: unexpected end of data"},
        {"absurd id length", patched(record1, {0xFF, 0xFF, 0xFF, 0x7F}), {0}, "store record 1: an id of 268435455 bytes runs past the end"},
        {"long id", HistogramWriter::Encode(longId), {1, 2}, "store record 0: id of 300 bytes, more than 256"},
        {"nine buckets", patched(record1 + 37, {9, 0, 0, 0}), {0}, "store record 1: 256 chunks of 9 buckets, expected 256 of 8"},
        {"negative count value", patched(record1 + 49, {0x00, 0x80}), {0, 2}, "store record 1: chunk 0 holds the count -32768"},
        {"negative pixels in chunk", patched(record1 + 41, {0xFF, 0xFF, 0xFF, 0xFF}), {0, 2}, "store record 1: -1 pixels in a chunk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HistogramWriter::Decoded decoded = HistogramWriter::Decode(c.bytes);
        std::vector<std::string> expected;
        for (size_t k : c.kept) expected.push_back(canvases[k].histogram.id);
        EXPECT_EQ(Ids(decoded.histograms), expected);
        // Must be an ASSERT, because the next line reads the first message.
        ASSERT_FALSE(decoded.dropped.empty());
        EXPECT_NE(decoded.dropped[0].find(c.message), std::string::npos) << decoded.dropped[0];
    }
}

TEST_F(HistogramStore, MissingEmptyOrZeroedStoreHoldsNothing) {
    EXPECT_TRUE(HistogramEvaluator::Load().empty());
    WriteStore({});
    EXPECT_TRUE(HistogramEvaluator::Load().empty());
    // A full-size file of zeros is a valid store with a count of 0.
    WriteStore(std::vector<uint8_t>(992004, 0));
    EXPECT_TRUE(HistogramEvaluator::Load().empty());
}

TEST_F(HistogramStore, OversizedStoreIsReadOnlyUpToTheFixedSize) {
    ASSERT_TRUE(HistogramEvaluator::SaveToFile(Canvases(2)).ok());
    // Reading the whole file would need a terabyte of memory, so Load can pass only if it limits
    // how much it reads. The save that follows brings the file back to its fixed size.
    fs::resize_file(store(), uintmax_t{1} << 40); // sparse: a terabyte of zeros after the records
    EXPECT_EQ(HistogramEvaluator::Load().size(), 2u);
    ASSERT_TRUE(HistogramEvaluator::SaveToFile(Canvases(1)).ok());
    EXPECT_EQ(StoreSize(), 992004u);
}

TEST_F(HistogramStore, SaveKeepsTheExactSizeAndAtMostEightyHistograms) {
    // Has to exist before the first load and save, so that the check for zero warnings covers the
    // whole test.
    LogCapture log;
    std::vector<HistogramEvaluator> all;
    for (int round = 0; round < 3; ++round) {
        // Runs the cycle of load, append and save. The first round starts without a store and gets
        // an empty list, and later rounds must see what was saved before.
        std::vector<HistogramEvaluator> stored = HistogramEvaluator::Load();
        EXPECT_EQ(Ids(stored), Ids(all));
        all.push_back(StoreCanvas(0.5f));
        stored.push_back(all.back());
        ASSERT_TRUE(HistogramEvaluator::SaveToFile(stored).ok());
        EXPECT_EQ(StoreSize(), 992004u);
    }
    std::vector<HistogramEvaluator> full = Canvases(80);
    ASSERT_TRUE(HistogramEvaluator::SaveToFile(full).ok());
    // The 81st histogram is at the end of the list and is the one left out. The save still
    // succeeds, and no warning is logged.
    full.push_back(StoreCanvas(0.25f));
    ASSERT_TRUE(HistogramEvaluator::SaveToFile(full).ok());
    EXPECT_EQ(StoreSize(), 992004u);
    const std::vector<HistogramEvaluator> reloaded = HistogramEvaluator::Load();
    EXPECT_EQ(Ids(reloaded), Ids(std::vector<HistogramEvaluator>(full.begin(), full.begin() + 80)));
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    // Written through a temporary file: nothing else is left in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
}

TEST_F(HistogramStore, SaveRefusesAnInvalidHistogramAndKeepsTheOldStore) {
    ASSERT_TRUE(HistogramEvaluator::SaveToFile(Canvases(2)).ok());
    std::vector<HistogramEvaluator> list = Canvases(2);
    // Leaves 255 chunks, which do not fit the record layout. The message gives the position in the
    // list, here 1, and the save fails as a whole instead of skipping the bad entry.
    list[1].histogram.chunks.pop_back();
    const Status s = HistogramEvaluator::SaveToFile(list);
    ASSERT_FALSE(s.ok());
    EXPECT_NE(s.message().find("histogram 1 cannot be stored: 255 chunks"), std::string::npos) << s.message();
    EXPECT_EQ(HistogramEvaluator::Load().size(), 2u);
}

TEST_F(HistogramStore, DamagedRecordsAreDroppedAndTheValidOnesSavedAgain) {
    const std::vector<HistogramEvaluator> canvases = Canvases(3);
    ASSERT_TRUE(HistogramEvaluator::SaveToFile(canvases).ok());
    std::vector<uint8_t> bytes = *ReadBinaryFile(store());
    // Counts start at byte 49 of a record and are little-endian, so byte 50 is the high byte of
    // the first one. The low byte is 0, which gives 0x8000, or -32768.
    bytes[4 + 12337 + 50] = 0x80; // record 1, chunk 0: the count -32768
    WriteStore(bytes);

    LogCapture log;
    std::vector<HistogramEvaluator> stored = HistogramEvaluator::Load();
    EXPECT_EQ(Ids(stored), (std::vector<std::string>{canvases[0].histogram.id, canvases[2].histogram.id}));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "is damaged (store record 1: chunk 0 holds the count -32768, outside 0..32767); keeping its 2 valid records"));

    // Appends to the list that Load returned, so the save writes three valid records and the
    // damaged one is gone from the file.
    stored.push_back(StoreCanvas(0.0f));
    ASSERT_TRUE(HistogramEvaluator::SaveToFile(stored).ok());
    EXPECT_EQ(StoreSize(), 992004u);
    EXPECT_EQ(Ids(HistogramEvaluator::Load()), Ids(stored));

    // The count still says 3, but the first record would end at byte 12341.
    bytes.resize(5000); // cut in the middle of the first record: nothing is left
    WriteStore(bytes);
    EXPECT_TRUE(HistogramEvaluator::Load().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "is damaged (store record 0: 256 chunks of 8 buckets run past the end"));
}

TEST_F(HistogramStore, ClearingKeepsTheSizeAndTheFolder) {
    ASSERT_TRUE(HistogramEvaluator::SaveToFile(Canvases(5)).ok());
    WriteLegacy("a.hist", StoreCanvas(1.0f).ToText());
    WriteLegacy("notes.txt", "keep me");

    HistogramEvaluator::ClearStore();
    // Clearing writes an empty store of full size and does not delete the file. In the older
    // folder it removes the .hist file and leaves the other one alone.
    EXPECT_EQ(StoreSize(), 992004u);
    EXPECT_EQ(StoredCount(), 0);
    EXPECT_TRUE(fs::is_directory(legacy()));
    EXPECT_FALSE(fs::exists(fs::path(legacy()) / "a.hist"));
    EXPECT_TRUE(fs::exists(fs::path(legacy()) / "notes.txt"));
    EXPECT_TRUE(HistogramEvaluator::Load().empty());
}

TEST_F(HistogramStore, ClearingWithoutAStoreCreatesNothing) {
    HistogramEvaluator::ClearStore();
    EXPECT_FALSE(fs::exists(store()));
}

TEST_F(HistogramStore, OlderFolderIsReadInsteadOfTheStoreAndMigratedOnSave) {
    ASSERT_TRUE(HistogramEvaluator::SaveToFile(Canvases(4)).ok());
    const HistogramEvaluator a = StoreCanvas(1.0f);
    const HistogramEvaluator b = *HistogramEvaluator::Create(Paint(64, 48, [](int x, int) { return Color{x < 40 ? 0.0f : 1.0f, 0, 0}; }));
    // Written in the order b, a, while the expected result is a, b: the files are read in order of
    // name, not of creation.
    WriteLegacy("b.hist", b.ToText());
    WriteLegacy("a.hist", a.ToText());
    WriteLegacy("broken.hist", "{\"id\": \"x\", \"chunks\": [");
    // Holds valid histogram text under another extension, so its absence from the result shows
    // that the extension decides.
    WriteLegacy("readme.txt", a.ToText());

    LogCapture log;
    const std::vector<HistogramEvaluator> loaded = HistogramEvaluator::Load();
    ASSERT_EQ(Ids(loaded), (std::vector<std::string>{a.histogram.id, b.histogram.id}));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "broken.hist: not valid JSON"));
    EXPECT_EQ(loaded[0].histogram.bucketsPerChannel, 8);
    // The text form has no size fields, so Load fills them in: 8 buckets, and 4 pixels from the 2
    // x 2 chunks of a 32 x 32 canvas. For the 64 x 48 canvas it is 4 x 3 = 12.
    EXPECT_EQ(loaded[0].histogram.pixelsInChunk, 4);  // sum of the first chunk's r counts
    EXPECT_EQ(loaded[1].histogram.pixelsInChunk, 12);
    EXPECT_EQ(loaded[1].histogram.chunks, b.histogram.chunks);

    std::vector<HistogramEvaluator> next = loaded;
    next.push_back(StoreCanvas(0.0f));
    ASSERT_TRUE(HistogramEvaluator::SaveToFile(next).ok());
    // The save removes the whole folder, including the broken file and the readme that Load had
    // passed over. From here on the store is read again, and it holds the migrated histograms in
    // place of the four saved at the start.
    EXPECT_FALSE(fs::exists(legacy()));
    EXPECT_EQ(Ids(HistogramEvaluator::Load()), Ids(next));
}

TEST_F(HistogramStore, EmptyOlderFolderHidesTheStoreUntilTheNextSave) {
    ASSERT_TRUE(HistogramEvaluator::SaveToFile(Canvases(4)).ok());
    // The existence of the folder decides, not its content, so the four stored histograms are out
    // of sight here.
    fs::create_directories(legacy());
    EXPECT_TRUE(HistogramEvaluator::Load().empty());
    const std::vector<HistogramEvaluator> only = {StoreCanvas(0.5f)};
    ASSERT_TRUE(HistogramEvaluator::SaveToFile(only).ok());
    EXPECT_FALSE(fs::exists(legacy()));
    EXPECT_EQ(Ids(HistogramEvaluator::Load()), Ids(only));
    EXPECT_EQ(StoreSize(), 992004u);
}

} // namespace
} // namespace bm
