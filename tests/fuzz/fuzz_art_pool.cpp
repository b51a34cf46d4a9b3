// The painting-of-the-week pool from the web (ArtPool::Parse): a pool that parses holds only
// entries with a plain .png or .jpg file name and sizes from 1 to 4096, and writing it as the
// cached file and reading that back gives the same pool.

#include "engine/core/Log.h"
#include "game/scenes/ArtPool.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    bm::Log::SetConsoleLevel(bm::LogLevel::Error); // skipped entries warn
    auto pool = bm::ArtPool::Parse(bm::fuzz::Text(data, size));
    if (!pool) {
        FUZZ_CHECK(!pool.message().empty());
        return 0;
    }
    for (const bm::JsonImage& p : pool->paintings) {
        FUZZ_CHECK(bm::ArtPool::IsSafeUri(p.uri), p.uri);
        FUZZ_CHECK(p.uri.find('/') == std::string::npos && p.uri.find("..") == std::string::npos, p.uri);
        FUZZ_CHECK(p.width >= 1 && p.width <= bm::ArtPool::MaxSide && p.height >= 1 && p.height <= bm::ArtPool::MaxSide, p.uri);
    }
    auto again = bm::ArtPool::Parse(bm::ArtPool::Write(*pool));
    FUZZ_CHECK(again.ok(), again.message());
    FUZZ_CHECK(again->version == pool->version && again->link == pool->link);
    FUZZ_CHECK(again->paintings.size() == pool->paintings.size());
    for (size_t i = 0; i < pool->paintings.size(); ++i) {
        const bm::JsonImage &a = pool->paintings[i], &b = again->paintings[i];
        FUZZ_CHECK(a.name == b.name && a.uri == b.uri && a.width == b.width && a.height == b.height && a.isPortrait == b.isPortrait, a.uri);
    }
    return 0;
}
