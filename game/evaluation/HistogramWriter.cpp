/*
 * Converts histograms to the store's fixed-size byte image and back. Encode trusts its input to be
 * validated, while Decode trusts nothing: it bounds each length by the bytes left before
 * allocating, and validates a record before keeping it. The two must agree on field order, as the
 * format has no tags or record offsets. Decode reports problems in `dropped` instead of failing,
 * so the good records survive.
 */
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
        // One flat run of 256 * 3 * 8 = 6144 values per record. The cast to 16 bits is lossless
        // only for counts that passed Validate.
        for (const HistogramChunk& chunk : h.chunks)
            for (const auto* channel : {&chunk.r, &chunk.g, &chunk.b})
                for (int32_t value : *channel) counts.push_back(static_cast<int16_t>(value));
        w.WriteInt16s(counts);
    }
    // Eighty records with 36-byte ids take 4 + 80 * 12337 = 986964 bytes, so even a full store of
    // that kind ends in 5040 zero bytes.
    w.PadTo(MaxFileSize);
    return w.Take();
}

HistogramWriter::Decoded HistogramWriter::Decode(std::span<const uint8_t> bytes) {
    Decoded out;
    if (bytes.empty()) return out;
    BinaryReader r(bytes);
    int32_t count = r.ReadInt32();
    if (!r.ok()) {
        out.dropped.push_back(fmt::format("store header: {}", r.status().message()));
        return out;
    }
    if (count < 0 || count > MaxSupportedHistograms) {
        // A count of -5 is read as 0 and one of 100 as 80; the records themselves still decide how
        // many are kept.
        const int32_t read = std::clamp(count, 0, MaxSupportedHistograms);
        out.dropped.push_back(fmt::format("store count {} is outside 0..{}, read as {}", count, MaxSupportedHistograms, read));
        count = read;
    }

    constexpr int32_t buckets = HistogramEvaluator::BucketsPerChannel;
    constexpr int32_t chunks = HistogramEvaluator::ChunkCount;
    out.histograms.reserve(static_cast<size_t>(count));
    std::vector<int16_t> counts;
    for (int32_t i = 0; i < count; ++i) {
        // A record's length follows from its header; one whose end cannot be found leaves
        // no start for the next, so it ends the reading.
        auto lost = [&](const std::string& why) {
            out.dropped.push_back(fmt::format("store record {}: {}; it and the {} after it are dropped", i, why, count - 1 - i));
        };
        HistogramEvaluator evaluator;
        Histogram& h = evaluator.histogram;
        const int32_t idBytes = r.Read7BitEncodedInt();
        // Tested before the resize, so a damaged length cannot demand a huge allocation.
        if (r.ok() && (idBytes < 0 || static_cast<size_t>(idBytes) > r.remaining())) {
            lost(fmt::format("an id of {} bytes runs past the end", idBytes));
            break;
        }
        h.id.resize(r.ok() ? static_cast<size_t>(idBytes) : 0);
        r.ReadBytes({reinterpret_cast<uint8_t*>(h.id.data()), h.id.size()});
        h.bucketsPerChannel = r.ReadInt32();
        h.pixelsInChunk = r.ReadInt32();
        const int32_t chunkCount = r.ReadInt32();
        // One test covers the id and the three numbers, so none of them may be used before it.
        if (!r.ok()) {
            lost(r.status().message());
            break;
        }
        // Thirteen zero bytes parse as a record with an empty id and no chunks. Without this test
        // the padding would be read as one misshapen record after another.
        if (h.id.empty() && h.bucketsPerChannel == 0 && h.pixelsInChunk == 0 && chunkCount == 0) {
            lost("zero bytes (free space) where a record should start");
            break;
        }
        // Bytes of one chunk's counts: 3 channels of 16-bit values.
        const size_t chunkBytes = 6 * static_cast<size_t>(std::max(h.bucketsPerChannel, 0));
        // Dividing the bytes left avoids a product that could overflow. With 8 buckets a chunk
        // takes 48 bytes, so 256 chunks need 12288. With 0 buckets there is nothing to read, and
        // the shape test below drops the record.
        if (chunkCount < 0 || h.bucketsPerChannel < 0 ||
            (chunkBytes > 0 && static_cast<size_t>(chunkCount) > r.remaining() / chunkBytes)) {
            lost(fmt::format("{} chunks of {} buckets run past the end", chunkCount, h.bucketsPerChannel));
            break;
        }
        counts.resize(static_cast<size_t>(chunkCount) * chunkBytes / 2);
        // The counts are read even for a record of the wrong shape, so that `continue` leaves the
        // reader at the start of the next one.
        r.ReadInt16s(counts);
        if (h.bucketsPerChannel != buckets || chunkCount != chunks) {
            out.dropped.push_back(fmt::format("store record {}: {} chunks of {} buckets, expected {} of {}", i, chunkCount,
                                              h.bucketsPerChannel, chunks, buckets));
            continue;
        }
        h.chunks.resize(static_cast<size_t>(chunkCount));
        const int16_t* next = counts.data();
        for (HistogramChunk& chunk : h.chunks)
            for (auto* channel : {&chunk.r, &chunk.g, &chunk.b}) {
                channel->assign(next, next + buckets);
                next += buckets;
            }
        // Catches what the shape test cannot, such as negative counts or an overlong id. The
        // reader is already past the record, so only this one is lost.
        if (Status s = HistogramEvaluator::Validate(h, true); !s.ok()) {
            out.dropped.push_back(fmt::format("store record {}: {}", i, s.message()));
            continue;
        }
        out.histograms.push_back(std::move(evaluator));
    }
    return out;
}

} // namespace bm
