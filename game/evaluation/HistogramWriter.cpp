#include "game/evaluation/HistogramWriter.h"

#include "engine/data/BinaryReader.h"
#include "engine/data/BinaryWriter.h"

#include <fmt/format.h>

#include <algorithm>

namespace bm {

std::vector<uint8_t> HistogramWriter::Encode(std::span<const HistogramEvaluator> histograms) {
    const int32_t count = static_cast<int32_t>(std::min<size_t>(histograms.size(), MaxSupportedHistograms));
    BinaryWriter w;
    w.WriteInt32(count);
    for (int32_t i = 0; i < count; ++i) {
        const Histogram& h = histograms[static_cast<size_t>(i)].histogram;
        w.WriteString(h.id);
        w.WriteInt32(h.bucketsPerChannel);
        w.WriteInt32(h.pixelsInChunk);
        w.WriteInt32(static_cast<int32_t>(h.chunks.size()));
        for (const HistogramChunk& chunk : h.chunks)
            for (const auto* channel : {&chunk.r, &chunk.g, &chunk.b})
                for (int32_t value : *channel) w.WriteInt16(static_cast<int16_t>(value));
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
        h.chunks.resize(static_cast<size_t>(chunkCount));
        for (HistogramChunk& chunk : h.chunks)
            for (auto* channel : {&chunk.r, &chunk.g, &chunk.b}) {
                channel->resize(static_cast<size_t>(buckets));
                for (int32_t& value : *channel) value = r.ReadInt16();
            }
        if (!r.ok()) return Status::Error(fmt::format("store record {}: {}", i, r.status().message()));
        if (Status s = HistogramEvaluator::Validate(h, true); !s.ok())
            return Status::Error(fmt::format("store record {}: {}", i, s.message()));
        out.push_back(std::move(evaluator));
    }
    return out;
}

} // namespace bm
