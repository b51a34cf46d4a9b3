// The saved game ("savedata.sav", CBOR): SaveCodec::Decode. A record that decodes must
// be writable again (Encode checks the reader's limits) and decode to a record that
// writes the same bytes.

#include "game/state/SaveCodec.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto decoded = bm::SaveCodec::Decode(bm::fuzz::Bytes(data, size));
    if (!decoded) {
        FUZZ_CHECK(!decoded.message().empty());
        return 0;
    }
    auto again = bm::SaveCodec::Encode(*decoded);
    FUZZ_CHECK(again.ok(), again.message());
    auto redecoded = bm::SaveCodec::Decode(*again);
    FUZZ_CHECK(redecoded.ok(), redecoded.message());
    auto third = bm::SaveCodec::Encode(*redecoded);
    FUZZ_CHECK(third.ok() && *third == *again);
    return 0;
}
