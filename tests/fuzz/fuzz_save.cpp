// The saved game ("savedata.sav", CBOR): SaveCodec::Decode. A record that decodes is
// written again and must decode to a record that writes the same bytes.

#include "game/state/SaveCodec.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto decoded = bm::SaveCodec::Decode(bm::fuzz::Bytes(data, size));
    if (!decoded) {
        FUZZ_CHECK(!decoded.message().empty());
        return 0;
    }
    const std::vector<uint8_t> again = bm::SaveCodec::Encode(*decoded);
    auto redecoded = bm::SaveCodec::Decode(again);
    FUZZ_CHECK(redecoded.ok(), redecoded.message());
    FUZZ_CHECK(bm::SaveCodec::Encode(*redecoded) == again);
    return 0;
}
