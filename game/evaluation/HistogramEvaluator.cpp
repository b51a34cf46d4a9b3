/*
 * Cuts a canvas into chunks of colour counts, measures how far two such histograms differ, and
 * keeps the histograms of earlier canvases on disk. Create builds one from pixels and
 * CreateFromText from JSON; both end in a HistogramEvaluator that Load returns and SaveToFile
 * takes. Validate stands between the outside data and the rest, so the other methods can index and
 * narrow counts without checks of their own. The store methods share two file-level paths that
 * InitPaths must have set first. A save replaces the whole store, so a caller adding one histogram
 * loads the list, extends it and saves all of it.
 */
#include "game/evaluation/HistogramEvaluator.h"

#include "engine/core/Log.h"
#include "engine/data/FileUtil.h"
#include "engine/data/Paths.h"
#include "game/evaluation/HistogramWriter.h"
#include "game/painting/PaintLayerSize.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>

namespace bm {

namespace fs = std::filesystem;

// The paint layer is sized for this grid and these counts.
static_assert(HistogramEvaluator::GridSize == PaintLayerSize::ChunkGrid);
static_assert(HistogramEvaluator::MaxPixelsInChunk == PaintLayerSize::MaxPixelsPerChunk);

namespace {

// Both paths are empty until InitPaths runs. They are plain shared strings without a lock, so
// nothing may read them while InitPaths assigns them.
std::string storeFilePath;
std::string legacyFolderPath;

// Maps a colour value to its bucket index, 0..BucketsPerChannel - 1, which Create uses directly as
// an array offset.
size_t Bucket(float value) {
    constexpr float top = static_cast<float>(HistogramEvaluator::BucketsPerChannel - 1);
    // Clamp to 0..1 on the bit pattern, which orders non-negative floats like integers:
    // negatives land in the first bucket, values above 1 and NaN in the last, never outside
    // the array. Branch-free, as noisy canvases give the predictor nothing to learn.
    const int32_t bits = std::min(std::max(std::bit_cast<int32_t>(value), 0), std::bit_cast<int32_t>(1.0f));
    // The cast truncates, so with top = 7 the buckets 0..6 each span a seventh and the last one
    // takes only full intensity and above: 0.5 gives 3.5 and lands in bucket 3, 1.0 gives 7.
    return static_cast<size_t>(static_cast<int32_t>(std::bit_cast<float>(bits) * top));
}

// Appends one channel's counts to `out`. On an error `out` may already hold the values before the
// bad one, so the caller has to discard the chunk, as CreateFromText does.
Status ReadCounts(const nlohmann::json& chunk, const char* channel, std::vector<int32_t>& out) {
    auto it = chunk.find(channel);
    if (it == chunk.end() || !it->is_array()) return Status::Error(fmt::format("\"{}\" is not an array", channel));
    out.reserve(it->size());
    for (const auto& v : *it) {
        // A number written with a fraction or exponent, such as 3.0, is refused too, as the parser
        // stores it as floating point.
        if (!v.is_number_integer()) return Status::Error(fmt::format("\"{}\" holds a value that is not an integer", channel));
        const int64_t n = v.get<int64_t>();
        // The range is tested on the 64-bit value, before narrowing, so a huge number cannot wrap
        // into a valid count. An unsigned value too big for int64_t turns negative in the
        // conversion and is refused here as well.
        if (n < 0 || n > HistogramEvaluator::MaxPixelsInChunk)
            return Status::Error(fmt::format("\"{}\" holds {}, outside 0..{}", channel, n, HistogramEvaluator::MaxPixelsInChunk));
        out.push_back(static_cast<int32_t>(n));
    }
    return Status::Ok();
}

// Advances `state` by a fixed odd step and returns a scrambled copy of it. The scrambling is
// reversible, so different states always give different results, and calling it twice on one state
// yields two different words.
uint64_t IdBitsMix(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// A version-4 GUID that does not repeat across runs, whatever the game's random seed: the
// system's entropy source, mixed with the clock and a per-process counter in case that
// source is itself deterministic.
std::string NewHistogramId() {
    // Separates ids made within one clock tick. Relaxed order is enough because only the
    // distinctness of the fetched numbers matters, not their order relative to other memory.
    static std::atomic<uint64_t> counter{0};
    std::random_device entropy;
    uint64_t state = (static_cast<uint64_t>(entropy()) << 32) ^ entropy();
    state ^= static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    // What has been gathered so far is scrambled before the next source is xored in, so the two
    // clock values, which may resemble each other, do not simply cancel out.
    state = IdBitsMix(state) ^ static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    state = IdBitsMix(state) ^ counter.fetch_add(1, std::memory_order_relaxed);
    // Each mask clears the fixed bits before the OR sets them; without it random bits would remain
    // in the version and variant fields. That leaves 60 random bits here and 62 in `lo`.
    const uint64_t hi = (IdBitsMix(state) & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull; // version 4
    const uint64_t lo = (IdBitsMix(state) & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull; // variant 1
    return fmt::format("{:08x}-{:04x}-{:04x}-{:04x}-{:012x}", hi >> 32, (hi >> 16) & 0xFFFF, hi & 0xFFFF, lo >> 48,
                       lo & 0xFFFFFFFFFFFFull);
}

} // namespace

// Validates the sample, then counts its pixels in one pass that follows their order in memory.
// Nothing is allocated for a sample that is refused.
Result<HistogramEvaluator> HistogramEvaluator::Create(const ImageSample& sample) {
    const int32_t width = sample.width;
    const int32_t height = sample.Rows();
    // Rows() drops an incomplete last row, so the product has to be compared with the real pixel
    // count: 1030 pixels at width 32 give 32 rows, both multiples of 16, but 32 x 32 is 1024 and
    // the sample is refused. The count loops below rely on this to stay inside `colors`.
    if (width <= 0 || height <= 0 || width % GridSize != 0 || height % GridSize != 0 ||
        sample.colors.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
        return Status::Error(fmt::format("canvas of {} pixels, {} wide, cannot be cut into {} x {} chunks: width and "
                                         "height must be positive multiples of {}",
                                         sample.colors.size(), width, GridSize, GridSize, GridSize));
    // Computed in 64 bits so that an oversized canvas is reported instead of overflowing. A 512 x
    // 256 canvas gives 256 * 32 / 16 = 512. The largest square canvas that passes is 2896 x 2896,
    // with 181 x 181 = 32761 pixels in a chunk.
    const int64_t pixelsInChunk = (static_cast<int64_t>(height) * (width / GridSize)) / GridSize;
    if (pixelsInChunk > MaxPixelsInChunk)
        return Status::Error(fmt::format("canvas {} x {} has chunks of {} pixels, more than the {} a count can hold", width,
                                         height, pixelsInChunk, MaxPixelsInChunk));

    HistogramEvaluator evaluator;
    Histogram& h = evaluator.histogram;
    h.bucketsPerChannel = BucketsPerChannel;
    h.pixelsInChunk = static_cast<int32_t>(pixelsInChunk);
    h.chunks.resize(ChunkCount);
    const int32_t chunkWidth = width / GridSize;
    const int32_t chunkHeight = height / GridSize;
    // Counts of one row of chunks in one flat block (chunk column, channel, bucket), moved
    // into the chunks once the row of chunks is done.
    constexpr int32_t perChunk = 3 * BucketsPerChannel;
    // Eight red counts, eight green and eight blue follow each other for each chunk column. Bucket
    // 5 of green in column 2 is at 2 * 24 + 8 + 5 = 61.
    std::array<int32_t, GridSize * perChunk> counts{};
    for (int32_t chunkRowIndex = 0; chunkRowIndex < GridSize; ++chunkRowIndex) {
        // The block is reused for each row of chunks; without this the counts of the rows before
        // would be added in.
        counts.fill(0);
        for (int32_t y = chunkRowIndex * chunkHeight; y < (chunkRowIndex + 1) * chunkHeight; ++y) {
            const Color* row = sample.colors.data() + static_cast<size_t>(y) * width;
            // One pixel row crosses all 16 chunks, so the column loop sits inside the row loop and
            // picks the chunk's counters before walking its pixels.
            for (int32_t column = 0; column < GridSize; ++column) {
                int32_t* c = counts.data() + column * perChunk;
                for (int32_t x = column * chunkWidth; x < (column + 1) * chunkWidth; ++x) {
                    ++c[Bucket(row[x].r)];
                    ++c[BucketsPerChannel + Bucket(row[x].g)];
                    ++c[2 * BucketsPerChannel + Bucket(row[x].b)];
                }
            }
        }
        for (int32_t column = 0; column < GridSize; ++column) {
            // Row-major position, the same for every histogram, as EvaluateSameness pairs chunks
            // by index alone: column 3 of chunk row 2 is chunk 35.
            HistogramChunk& chunk = h.chunks[static_cast<size_t>(column + GridSize * chunkRowIndex)];
            const int32_t* c = counts.data() + column * perChunk;
            chunk.r.assign(c, c + BucketsPerChannel);
            chunk.g.assign(c + BucketsPerChannel, c + 2 * BucketsPerChannel);
            chunk.b.assign(c + 2 * BucketsPerChannel, c + perChunk);
        }
    }
    // Each call draws a new id, so two histograms of identical pixels have a difference of 0 and
    // still are not the same under Equals.
    h.id = NewHistogramId();
    return evaluator;
}

// Builds a histogram from outside text and returns an error for the first problem found. Unknown
// keys are ignored and a missing id leaves it empty, but an id of another type is refused.
Result<HistogramEvaluator> HistogramEvaluator::CreateFromText(std::string_view text) {
    // With exceptions switched off, malformed text comes back as a discarded value, which the next
    // line tests.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) return Status::Error("not valid JSON");
    if (!doc.is_object()) return Status::Error("not a JSON object");

    HistogramEvaluator evaluator;
    Histogram& h = evaluator.histogram;
    if (auto id = doc.find("id"); id != doc.end()) {
        if (!id->is_string()) return Status::Error("\"id\" is not a string");
        h.id = id->get<std::string>();
    }
    auto chunks = doc.find("chunks");
    if (chunks == doc.end() || !chunks->is_array()) return Status::Error("\"chunks\" is not an array");
    h.chunks.reserve(chunks->size());
    for (const auto& c : *chunks) {
        if (!c.is_object()) return Status::Error(fmt::format("chunk {} is not an object", h.chunks.size()));
        HistogramChunk chunk;
        // Pairs each key with the vector it fills. The chunk number in the message is the count of
        // chunks accepted so far, which is this chunk's index.
        for (auto [name, counts] : {std::pair{"r", &chunk.r}, std::pair{"g", &chunk.g}, std::pair{"b", &chunk.b}})
            if (Status s = ReadCounts(c, name, *counts); !s.ok())
                return Status::Error(fmt::format("chunk {}: {}", h.chunks.size(), s.message()));
        h.chunks.push_back(std::move(chunk));
    }
    // The stored shape cannot be asked for here: bucketsPerChannel is still 0 and would fail it.
    // LoadLegacyFolder fills in both fields and validates again.
    if (Status s = Validate(h, false); !s.ok()) return s;
    return evaluator;
}

// Writes the form CreateFromText reads, with the keys in insertion order. bucketsPerChannel and
// pixelsInChunk are left out, so they are lost on a round trip.
std::string HistogramEvaluator::ToText() const {
    nlohmann::ordered_json doc;
    doc["id"] = histogram.id;
    nlohmann::ordered_json chunks = nlohmann::ordered_json::array();
    for (const HistogramChunk& c : histogram.chunks) {
        nlohmann::ordered_json chunk;
        chunk["r"] = c.r;
        chunk["g"] = c.g;
        chunk["b"] = c.b;
        chunks.push_back(std::move(chunk));
    }
    doc["chunks"] = std::move(chunks);
    return doc.dump();
}

// Checks shape and ranges, not sums: a channel whose counts do not add up to pixelsInChunk still
// passes. The upper limit on counts is what lets HistogramWriter::Encode narrow them to 16 bits
// without loss.
Status HistogramEvaluator::Validate(const Histogram& h, bool storedShape) {
    if (h.id.size() > MaxIdBytes) return Status::Error(fmt::format("id of {} bytes, more than {}", h.id.size(), MaxIdBytes));
    if (h.chunks.size() != ChunkCount)
        return Status::Error(fmt::format("{} chunks, expected {}", h.chunks.size(), ChunkCount));
    for (size_t i = 0; i < h.chunks.size(); ++i) {
        const HistogramChunk& c = h.chunks[i];
        for (const auto* channel : {&c.r, &c.g, &c.b}) {
            if (channel->size() != BucketsPerChannel)
                return Status::Error(fmt::format("chunk {} has {} buckets in a channel, expected {}", i, channel->size(),
                                                 BucketsPerChannel));
            for (int32_t v : *channel)
                if (v < 0 || v > MaxPixelsInChunk)
                    return Status::Error(fmt::format("chunk {} holds the count {}, outside 0..{}", i, v, MaxPixelsInChunk));
        }
    }
    if (storedShape) {
        if (h.bucketsPerChannel != BucketsPerChannel)
            return Status::Error(fmt::format("{} buckets per channel, expected {}", h.bucketsPerChannel, BucketsPerChannel));
        // Zero is accepted, so such a histogram can be stored, but EvaluateSameness called on it
        // gives 1.
        if (h.pixelsInChunk < 0 || h.pixelsInChunk > MaxPixelsInChunk)
            return Status::Error(fmt::format("{} pixels in a chunk, outside 0..{}", h.pixelsInChunk, MaxPixelsInChunk));
    }
    return Status::Ok();
}

// Adds up every channel of every chunk and requires one common sum, since each pixel is counted
// once per channel. For chunks of 512 pixels all 768 sums must be 512.
int32_t HistogramEvaluator::UniformChunkPixels() const {
    const Histogram& h = histogram;
    if (h.chunks.empty()) return -1;
    // -1 means no sum has been taken yet, so the first channel sets the value the others are held
    // to.
    int64_t pixels = -1;
    for (const HistogramChunk& c : h.chunks)
        for (const auto* channel : {&c.r, &c.g, &c.b}) {
            int64_t sum = 0;
            for (int32_t v : *channel) sum += v;
            if (pixels >= 0 && sum != pixels) return -1;
            pixels = sum;
        }
    return pixels <= MaxPixelsInChunk ? static_cast<int32_t>(pixels) : -1;
}

// Returns a difference despite its name: 0 for equal counts, larger for less alike. The two sides
// are not interchangeable, as only this histogram's bucketsPerChannel and pixelsInChunk are read.
// A text-form histogram therefore works as `other`, while calling this on one gives 1.
float HistogramEvaluator::EvaluateSameness(const HistogramEvaluator& other) const {
    const Histogram& a = histogram;
    const Histogram& b = other.histogram;
    const size_t buckets = a.bucketsPerChannel > 0 ? static_cast<size_t>(a.bucketsPerChannel) : 0;
    // The chunk count of `b` is settled first, because the loop indexes both lists by the chunks
    // of `a`. Further chunks or buckets in `other` are ignored.
    bool comparable = a.pixelsInChunk > 0 && buckets > 0 && !a.chunks.empty() && b.chunks.size() >= a.chunks.size();
    for (size_t i = 0; comparable && i < a.chunks.size(); ++i)
        for (const auto* channel : {&a.chunks[i].r, &a.chunks[i].g, &a.chunks[i].b, &b.chunks[i].r, &b.chunks[i].g,
                                    &b.chunks[i].b})
            comparable = comparable && channel->size() >= buckets;
    if (!comparable) return 1.0f;

    const float pixels = static_cast<float>(a.pixelsInChunk);
    float total = 0.0f;
    for (size_t i = 0; i < a.chunks.size(); ++i) {
        const HistogramChunk& ca = a.chunks[i];
        const HistogramChunk& cb = b.chunks[i];
        float r = 0.0f, g = 0.0f, bl = 0.0f;
        for (size_t k = 0; k < buckets; ++k) {
            r += static_cast<float>(std::abs(ca.r[k] - cb.r[k]));
            g += static_cast<float>(std::abs(ca.g[k] - cb.g[k]));
            bl += static_cast<float>(std::abs(ca.b[k] - cb.b[k]));
        }
        // A channel with no overlap differs by twice the chunk's pixels, once where they are
        // missing and once where they appear, so three channels make 6. With 512 pixels all moved
        // from red bucket 0 to 7 and green and blue equal, the chunk adds 1024 / 512 / 6, a third.
        // The scale of 0..1 holds when both histograms count equally many pixels per chunk.
        total += (r + g + bl) / pixels / 6.0f;
    }
    return total / static_cast<float>(a.chunks.size());
}

// Assigns the strings that StoreFilePath and LegacyFolderPath return by reference, so a reference
// kept across this call shows the new path.
void HistogramEvaluator::InitPaths() {
    storeFilePath = Paths::Join(Paths::PersistentDataPath(), "phists.data");
    legacyFolderPath = Paths::Join(Paths::PersistentDataPath(), "phists/");
}

const std::string& HistogramEvaluator::StoreFilePath() { return storeFilePath; }
const std::string& HistogramEvaluator::LegacyFolderPath() { return legacyFolderPath; }

namespace {

// The store is a regular file of known size: one sized read. Nothing past the fixed size
// can hold a record (80 of them end before it), so a longer file is read only that far.
Result<std::vector<uint8_t>> ReadStoreFile(const std::string& path) {
    std::error_code ec;
    const uintmax_t size = fs::file_size(path, ec);
    if (ec) return Status::Error(fmt::format("cannot read {}: {}", path, ec.message()));
    std::ifstream in(path, std::ios::binary);
    // A shorter file is read whole and left to Decode to judge. An empty one passes as an empty
    // buffer, which Decode takes as an empty store.
    std::vector<uint8_t> bytes(static_cast<size_t>(std::min<uintmax_t>(size, HistogramWriter::MaxFileSize)));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Also catches a file that could not be opened and one that shrank after its size was taken.
    if (!in || in.gcount() != static_cast<std::streamsize>(bytes.size())) return Status::Error(fmt::format("cannot read {}", path));
    return bytes;
}

// Lists the folder without throwing: one that cannot be opened gives an empty list, and an error
// midway ends the list with the files found so far.
std::vector<fs::path> LegacyFiles() {
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::directory_iterator it(legacyFolderPath, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".hist" && it->is_regular_file(ec)) files.push_back(it->path());
    // Directory order is unspecified. Sorting makes the load order repeatable, which matters
    // because SaveToFile keeps only the first histograms of a list.
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<HistogramEvaluator> LoadLegacyFolder() {
    std::vector<HistogramEvaluator> out;
    for (const fs::path& file : LegacyFiles()) {
        auto text = ReadTextFile(file.string());
        if (!text) {
            Log::Warning("Skipping histogram {}: {}", file.string(), text.message());
            continue;
        }
        auto parsed = HistogramEvaluator::CreateFromText(*text);
        if (!parsed) {
            Log::Warning("Skipping histogram {}: {}", file.string(), parsed.message());
            continue;
        }
        Histogram& h = parsed->histogram;
        // The text lacks these two fields, so they are derived from the first chunk.
        // CreateFromText has made sure that chunk exists. The red sum is at most 8 * 32767 =
        // 262136, which fits, and one above MaxPixelsInChunk is refused by the Validate call
        // below.
        h.bucketsPerChannel = static_cast<int32_t>(h.chunks[0].r.size());
        h.pixelsInChunk = 0;
        for (int32_t v : h.chunks[0].r) h.pixelsInChunk += v;
        if (Status s = HistogramEvaluator::Validate(h, true); !s.ok()) {
            Log::Warning("Skipping histogram {}: {}", file.string(), s.message());
            continue;
        }
        out.push_back(std::move(*parsed));
    }
    return out;
}

} // namespace

std::vector<HistogramEvaluator> HistogramEvaluator::Load() {
    std::error_code ec;
    // The folder wins by merely existing: even when it holds no usable file, the store is not
    // consulted.
    if (fs::is_directory(legacyFolderPath, ec)) return LoadLegacyFolder();
    if (!FileExists(storeFilePath)) return {};
    auto bytes = ReadStoreFile(storeFilePath);
    if (!bytes) {
        Log::Warning("Histogram store {} cannot be read ({}); it counts as empty", storeFilePath, bytes.message());
        return {};
    }
    HistogramWriter::Decoded stored = HistogramWriter::Decode(*bytes);
    for (const std::string& problem : stored.dropped)
        Log::Warning("Histogram store {} is damaged ({}); keeping its {} valid records", storeFilePath, problem,
                     stored.histograms.size());
    return std::move(stored.histograms);
}

// Everything is validated before the disk is touched, so one bad histogram fails the save with the
// files unchanged. Histograms beyond the limit are left out without an error, so the caller's
// order decides which ones are kept.
Status HistogramEvaluator::SaveToFile(std::span<const HistogramEvaluator> histograms) {
    const size_t count = std::min<size_t>(histograms.size(), HistogramWriter::MaxSupportedHistograms);
    for (size_t i = 0; i < count; ++i)
        if (Status s = Validate(histograms[i].histogram, true); !s.ok())
            return Status::Error(fmt::format("histogram {} cannot be stored: {}", i, s.message()));
    const std::vector<uint8_t> bytes = HistogramWriter::Encode(histograms.first(count));
    if (Status s = WriteFileAtomic(storeFilePath, bytes.data(), bytes.size()); !s.ok()) return s;

    // The folder may go only after the store has been written, as until then it can hold the only
    // copy of its histograms. A failed deletion is just logged and the save still counts as Ok.
    std::error_code ec;
    if (fs::is_directory(legacyFolderPath, ec)) {
        fs::remove_all(legacyFolderPath, ec);
        if (ec) Log::Warning("Could not delete the old histogram folder {}: {}", legacyFolderPath, ec.message());
    }
    return Status::Ok();
}

// Empties both places Load can read from, each independently of the other.
void HistogramEvaluator::ClearStore() {
    std::error_code ec;
    if (fs::is_directory(legacyFolderPath, ec))
        for (const fs::path& file : LegacyFiles())
            if (fs::remove(file, ec); ec) Log::Warning("Could not delete histogram {}: {}", file.string(), ec.message());
    if (!FileExists(storeFilePath)) return;
    // Opening for both reading and writing keeps the existing contents; writing alone would
    // truncate the file and lose its fixed size.
    std::fstream store(storeFilePath, std::ios::in | std::ios::out | std::ios::binary);
    // These four bytes cover the count at the start of the file. The old records stay behind it,
    // but Decode reads none of them when the count is 0.
    const char zero[4] = {0, 0, 0, 0};
    store.write(zero, sizeof zero);
    // Flushing first brings a delayed write error into the stream state, so the one test below
    // covers opening, writing and flushing.
    store.flush();
    if (!store) Log::Warning("Could not clear the histogram store {}", storeFilePath);
}

} // namespace bm
