#pragma once
// HistogramWriter: the binary layout of the histogram store "phists.data".
//
//   int32 count (0..MaxSupportedHistograms), then count records:
//     id       7-bit length-prefixed UTF-8
//     int32    bucketsPerChannel, int32 pixelsInChunk, int32 chunk count
//     int16    per chunk: its r counts, then g, then b
//   zero bytes up to exactly MaxFileSize.
//
// Encode always yields MaxFileSize bytes. Decode reads what Encode writes and keeps every
// valid record: a record of another shape (its length still follows from its header) or
// one that fails HistogramEvaluator::Validate is dropped and the next one read; a record
// whose end cannot be found (cut short, an id or counts running past the end) or that
// starts in the zeroed free space drops it and all after it. A count outside 0..80 is read as the nearest of those. Each drop comes
// with a message naming the record.

#include "engine/core/Status.h"
#include "game/evaluation/HistogramEvaluator.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace bm {

class HistogramWriter {
public:
    static constexpr int32_t MaxSupportedHistograms = 80;
    static constexpr int32_t MaxFileSize = 992004;

    // The store's bytes for the first min(MaxSupportedHistograms, size) histograms, which
    // must be valid (HistogramEvaluator::Validate with stored shape).
    static std::vector<uint8_t> Encode(std::span<const HistogramEvaluator> histograms);
    // The records Decode keeps, in file order, and one message per drop.
    struct Decoded {
        std::vector<HistogramEvaluator> histograms;
        std::vector<std::string> dropped;
    };
    // An empty buffer is an empty store.
    static Decoded Decode(std::span<const uint8_t> bytes);
};

} // namespace bm
