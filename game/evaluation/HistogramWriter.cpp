#include "game/evaluation/HistogramWriter.h"

#include "engine/data/BinaryReader.h"
#include "engine/data/BinaryWriter.h"

#include <fmt/format.h>

#include <algorithm>

namespace bm {

std::vector<uint8_t> HistogramWriter::Encode(std::span<const HistogramEvaluator> histograms) {
    const int32_t count = static_cast<int32_t>(std::min<size_t>(histograms.size(), MaxSupportedHistograms));
    BinaryWriter w;
    w.Reserve(MaxFileSize);
    w.WriteInt32(count);
    std::vector<int16_t> counts;
    for (int32_t i = 0; i < count; ++i) {
        const Histogram& h = histograms[static_cast<size_t>(i)].histogram;
        w.WriteString(h.id);
        w.WriteInt32(h.bucketsPerChannel);
        w.WriteInt32(h.pixelsInChunk);
        w.WriteInt32(static_cast<int32_t>(h.chunks.size()));
        counts.clear();
        for (const HistogramChunk& chunk : h.chunks)
            for (const auto* channel : {&chunk.r, &chunk.g, &chunk.b})
                for (int32_t value : *channel) counts.push_back(static_cast<int16_t>(value));
        w.WriteInt16s(counts);
    }
    w.PadTo(MaxFileSize);
    return w.Take();
}

Result<std::vector<HistogramEvaluator>> HistogramWriter::Decode(std::span<const uint8_t> bytes) {
    std::vector<HistogramEvaluator> out;
    if (bytes.empty()) return out;
    BinaryReader r(bytes);
    const int32_t count = r.ReadInt32();
    if (!r.ok()) return Status::Error(fmt::format("store header: {}", r.status().message()));
    if (count < 0 || count > MaxSupportedHistograms)
        return Status::Error(fmt::format("store count {} is outside 0..{}", count, MaxSupportedHistograms));

    constexpr int32_t buckets = HistogramEvaluator::BucketsPerChannel;
    constexpr int32_t chunks = HistogramEvaluator::ChunkCount;
    out.reserve(static_cast<size_t>(count));
    std::vector<int16_t> counts(static_cast<size_t>(chunks) * 3 * buckets);
    for (int32_t i = 0; i < count; ++i) {
        HistogramEvaluator evaluator;
        Histogram& h = evaluator.histogram;
        h.id = r.ReadString(HistogramEvaluator::MaxIdBytes);
        h.bucketsPerChannel = r.ReadInt32();
        h.pixelsInChunk = r.ReadInt32();
        const int32_t chunkCount = r.ReadInt32();
        if (!r.ok()) return Status::Error(fmt::format("store record {}: {}", i, r.status().message()));
        // The shape must be known before the counts can be read.
        if (h.bucketsPerChannel != buckets || chunkCount != chunks)
            return Status::Error(fmt::format("store record {}: {} chunks of {} buckets, expected {} of {}", i, chunkCount,
                                             h.bucketsPerChannel, chunks, buckets));
        r.ReadInt16s(counts);
        if (!r.ok()) return Status::Error(fmt::format("store record {}: {}", i, r.status().message()));
        h.chunks.resize(static_cast<size_t>(chunkCount));
        const int16_t* next = counts.data();
        for (HistogramChunk& chunk : h.chunks)
            for (auto* channel : {&chunk.r, &chunk.g, &chunk.b}) {
                channel->assign(next, next + buckets);
                next += buckets;
            }
        if (Status s = HistogramEvaluator::Validate(h, true); !s.ok())
            return Status::Error(fmt::format("store record {}: {}", i, s.message()));
        out.push_back(std::move(evaluator));
    }
    return out;
}

} // namespace bm
