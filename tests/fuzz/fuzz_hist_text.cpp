// The older ".hist" text form: HistogramEvaluator::CreateFromText (a histogram that parses
// is written as text again and parses to the same histogram), then such a text as a file
// of the older "phists/" folder, read by HistogramEvaluator::Load.

#include "engine/data/Paths.h"
#include "game/evaluation/HistogramEvaluator.h"
#include "tests/fuzz/FuzzSupport.h"

#include <filesystem>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bm::fuzz::Session session;
    static const std::filesystem::path folder = [] {
        bm::HistogramEvaluator::InitPaths();
        std::filesystem::create_directories(bm::HistogramEvaluator::LegacyFolderPath());
        return std::filesystem::path(bm::HistogramEvaluator::LegacyFolderPath());
    }();

    const std::string text = bm::fuzz::Text(data, size);
    auto parsed = bm::HistogramEvaluator::CreateFromText(text);
    if (parsed) {
        auto again = bm::HistogramEvaluator::CreateFromText(parsed->ToText());
        FUZZ_CHECK(again.ok(), again.message());
        FUZZ_CHECK(again->histogram == parsed->histogram);
    } else {
        FUZZ_CHECK(!parsed.message().empty());
    }

    // The folder reader takes the shape from the counts; a text it cannot parse is only skipped.
    if (!parsed) return 0;
    bm::fuzz::WriteFile(folder / "input.hist", bm::fuzz::Bytes(data, size));
    const auto loaded = bm::HistogramEvaluator::Load();
    FUZZ_CHECK(loaded.size() <= 1);
    if (!loaded.empty()) FUZZ_CHECK(bm::HistogramEvaluator::Validate(loaded[0].histogram, true).ok());
    return 0;
}
