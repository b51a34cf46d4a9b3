// A painting's title, any text the player typed, as export turns it into a file name: the
// stem never leaves the folder, is never empty, stays within its limits, and reducing it
// again changes nothing (so it holds only what the rules keep, as valid UTF-8).

#include "engine/data/Paths.h"
#include "game/painting/SafeFileStem.h"
#include "tests/fuzz/FuzzSupport.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string title = bm::fuzz::Text(data, size);
    const std::string stem = bm::SafeFileStem::FromTitle(title);
    FUZZ_CHECK(!stem.empty());
    FUZZ_CHECK(stem.size() <= bm::SafeFileStem::MaxBytes, stem);
    FUZZ_CHECK(stem.front() != ' ' && stem.back() != ' ', stem);
    size_t codePoints = 0;
    for (unsigned char c : stem) {
        FUZZ_CHECK(c >= 0x20 && c != 0x7f && c != '/' && c != '\\' && c != '.', stem);
        if ((c & 0xC0) != 0x80) ++codePoints;
    }
    FUZZ_CHECK(codePoints <= bm::SafeFileStem::MaxCharacters, stem);
    FUZZ_CHECK(bm::Paths::IsSafeRelative(stem + " - 2.png"), stem);
    FUZZ_CHECK(bm::SafeFileStem::FromTitle(stem) == stem, stem);
    return 0;
}
