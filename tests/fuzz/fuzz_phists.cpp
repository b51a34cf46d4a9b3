// The histogram store ("phists.data"): HistogramWriter::Decode. Whatever the bytes, the
// records it keeps are valid; written again, they decode to the same histograms with
// nothing dropped.

#include "game/evaluation/HistogramWriter.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto decoded = bm::HistogramWriter::Decode(bm::fuzz::Bytes(data, size));
    FUZZ_CHECK(decoded.histograms.size() <= static_cast<size_t>(bm::HistogramWriter::MaxSupportedHistograms));
    for (const std::string& problem : decoded.dropped) FUZZ_CHECK(!problem.empty());
    for (const bm::HistogramEvaluator& h : decoded.histograms)
        FUZZ_CHECK(bm::HistogramEvaluator::Validate(h.histogram, true).ok());
    const std::vector<uint8_t> again = bm::HistogramWriter::Encode(decoded.histograms);
    FUZZ_CHECK(again.size() == static_cast<size_t>(bm::HistogramWriter::MaxFileSize));
    const auto redecoded = bm::HistogramWriter::Decode(again);
    FUZZ_CHECK(redecoded.dropped.empty(), redecoded.dropped.empty() ? std::string() : redecoded.dropped[0]);
    FUZZ_CHECK(redecoded.histograms.size() == decoded.histograms.size());
    for (size_t i = 0; i < decoded.histograms.size(); ++i)
        FUZZ_CHECK(redecoded.histograms[i].histogram == decoded.histograms[i].histogram);
    return 0;
}
