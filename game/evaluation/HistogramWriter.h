#pragma once
// HistogramWriter: the binary layout of the histogram store "phists.data".
//
//   int32 count (0..MaxSupportedHistograms), then count records:
//     id       7-bit length-prefixed UTF-8
//     int32    bucketsPerChannel, int32 pixelsInChunk, int32 chunk count
//     int16    per chunk: its r counts, then g, then b
//   zero bytes up to exactly MaxFileSize.
//
// Encode always yields MaxFileSize bytes. Decode reads what Encode writes and refuses,
// with a message naming the record, a short buffer, a count outside 0..80, and any record
// that fails HistogramEvaluator::Validate.

#include "engine/core/Status.h"
#include "game/evaluation/HistogramEvaluator.h"

#include <cstdint>
#include <span>
#include <vector>

namespace bm {

class HistogramWriter {
public:
    static constexpr int32_t MaxSupportedHistograms = 80;
    static constexpr int32_t MaxFileSize = 992004;

    // The store's bytes for the first min(MaxSupportedHistograms, size) histograms, which
    // must be valid (HistogramEvaluator::Validate with stored shape).
    static std::vector<uint8_t> Encode(std::span<const HistogramEvaluator> histograms);
    // An empty buffer is an empty store.
    static Result<std::vector<HistogramEvaluator>> Decode(std::span<const uint8_t> bytes);
};

} // namespace bm
