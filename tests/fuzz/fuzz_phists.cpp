// The histogram store ("phists.data"): HistogramWriter::Decode. A store that decodes is
// written again and must decode to the same histograms.

#include "game/evaluation/HistogramWriter.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto decoded = bm::HistogramWriter::Decode(bm::fuzz::Bytes(data, size));
    if (!decoded) {
        FUZZ_CHECK(!decoded.message().empty());
        return 0;
    }
    FUZZ_CHECK(decoded->size() <= static_cast<size_t>(bm::HistogramWriter::MaxSupportedHistograms));
    const std::vector<uint8_t> again = bm::HistogramWriter::Encode(*decoded);
    FUZZ_CHECK(again.size() == static_cast<size_t>(bm::HistogramWriter::MaxFileSize));
    auto redecoded = bm::HistogramWriter::Decode(again);
    FUZZ_CHECK(redecoded.ok(), redecoded.message());
    FUZZ_CHECK(redecoded->size() == decoded->size());
    for (size_t i = 0; i < decoded->size(); ++i)
        FUZZ_CHECK((*redecoded)[i].histogram == (*decoded)[i].histogram);
    return 0;
}
