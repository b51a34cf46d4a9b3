// Language files ("Translation/<key>.xml"): XmlTranslation::Parse. A refused file is named
// in the message; every field of an accepted one has a non-empty id.

#include "game/localisation/XmlTranslation.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto parsed = bm::XmlTranslation::Parse(bm::fuzz::Text(data, size), "Translation/fuzz.xml");
    if (!parsed) {
        FUZZ_CHECK(parsed.message().starts_with("Translation/fuzz.xml: "), parsed.message());
        return 0;
    }
    for (const auto& field : parsed->fields) FUZZ_CHECK(!field.id.empty());
    return 0;
}
