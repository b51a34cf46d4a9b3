#pragma once
// HistogramEvaluator: one canvas's colour histogram, its comparison with others, and the
// store that keeps the histograms of earlier canvases.
//
//   auto h = HistogramEvaluator::Create(sample);          // main thread, under histAccess
//   auto stored = HistogramEvaluator::Load();              // worker, under histAccess
//   HistogramEvaluator::SaveToFile(listWithNewOne);        // worker, under histAccess
//   float difference = h->EvaluateSameness(stored[0]);     // 0 identical .. 1 nothing shared
//
// Files, under the persistent data folder (InitPaths):
//   "phists.data"  the store, always exactly HistogramWriter::MaxFileSize bytes after a write
//   "phists/"      an older folder of "<id>.hist" text files; while it exists Load reads it
//                  instead of the store, and the next save moves its contents into the store
//                  and deletes it. The game never creates it.
// Text form (older folder, default histograms): {"id": "...", "chunks": [{"r": [..], "g": [..], "b": [..]}, ...]}
//
// Every histogram taken from a file or a text is validated (Validate); a bad text or
// folder file is skipped with a warning, and so is a damaged record of the store (the valid
// ones are kept, and the next save writes them again).
// This class takes no lock: callers serialise store access (CanvasEvaluator's histAccess).

#include "engine/core/Status.h"
#include "game/evaluation/Histogram.h"
#include "game/evaluation/ImageSample.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace bm {

class HistogramEvaluator {
public:
    static constexpr int32_t BucketsPerChannel = 8;
    static constexpr int32_t GridSize = 16;
    static constexpr int32_t ChunkCount = GridSize * GridSize;
    // Counts are stored as signed 16-bit values.
    static constexpr int32_t MaxPixelsInChunk = 32767;
    // Longest id accepted from a file or text, in bytes (a GUID has 36).
    static constexpr size_t MaxIdBytes = 256;

    Histogram histogram;

    // The histogram of a canvas with a new GUID id, drawn from the system's entropy source
    // (not the game's seeded stream), so ids differ across runs with the same seed. Refuses a sample whose width or
    // height is not a positive multiple of 16, whose pixel count is not width x height, or
    // whose chunks would hold more than MaxPixelsInChunk pixels.
    static Result<HistogramEvaluator> Create(const ImageSample& sample);
    // Parses and validates the text form; bucketsPerChannel and pixelsInChunk stay 0.
    static Result<HistogramEvaluator> CreateFromText(std::string_view text);
    std::string ToText() const;

    // Ok when `h` has ChunkCount chunks of BucketsPerChannel counts per channel, each count
    // in 0..MaxPixelsInChunk, and an id of at most MaxIdBytes. With `storedShape` its
    // bucketsPerChannel must also be BucketsPerChannel and pixelsInChunk in 0..MaxPixelsInChunk.
    static Status Validate(const Histogram& h, bool storedShape);

    // The number of pixels every channel of every chunk counts, or -1 when they differ (or
    // there are no chunks). For a canvas histogram this is pixelsInChunk; a text-form
    // histogram, which does not carry pixelsInChunk, tells its canvas size this way.
    int32_t UniformChunkPixels() const;

    // The difference of this (a canvas histogram) to `other`: the mean over chunks of the
    // summed absolute bucket differences / pixelsInChunk / 6, using this histogram's
    // bucketsPerChannel and pixelsInChunk only. 1 when the two do not have the same shape.
    float EvaluateSameness(const HistogramEvaluator& other) const;
    // Same id (ordinal comparison).
    bool Equals(const HistogramEvaluator& other) const { return histogram.id == other.histogram.id; }

    // Store paths from the persistent data folder (main thread). CanvasEvaluator refreshes
    // them under histAccess whenever it starts an evaluation or clears the store, so workers
    // always read settled paths and a changed data folder is picked up.
    static void InitPaths();
    static const std::string& StoreFilePath();
    static const std::string& LegacyFolderPath();

    // The histograms of the older folder if it exists, else of the store; none when there is
    // no store or it is empty. Damaged records of the store are dropped, each with a warning
    // (HistogramWriter::Decode); a store that cannot be read at all counts as empty.
    static std::vector<HistogramEvaluator> Load();
    // Writes the store anew (through a temporary file and a rename) from the first
    // HistogramWriter::MaxSupportedHistograms histograms, then deletes the older folder.
    // On failure the old store and folder are left as they were.
    static Status SaveToFile(std::span<const HistogramEvaluator> histograms);
    // Deletes the older folder's ".hist" files (the folder stays) and sets the store's count
    // to 0 in place (its size stays). Failures are logged as warnings and otherwise ignored.
    static void ClearStore();
};

} // namespace bm
