// Scripted-input files (JSON Lines): ScriptedInput::Parse, then the script drives the
// input state frame by frame as in a headless run, late frames included.

#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "tests/fuzz/FuzzSupport.h"

#include <cstdint>
#include <limits>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bm::fuzz::Session session;
    auto script = bm::ScriptedInput::Parse(bm::fuzz::Text(data, size));
    if (!script) {
        FUZZ_CHECK(script.message().starts_with("line "), script.message());
        return 0;
    }
    bm::Input::Reset();
    bm::Input::SetSource(std::move(script).value());
    for (uint64_t frame : {uint64_t{0}, uint64_t{1}, uint64_t{2}, uint64_t{60}, std::numeric_limits<uint64_t>::max()}) {
        bm::Input::BeginFrame(frame);
        for (int i = 0; i < bm::Input::touchCount(); ++i) bm::Input::GetTouch(i);
        bm::Input::GetButton("Fire1");
        bm::Input::mousePosition();
    }
    FUZZ_CHECK(bm::Input::source()->Finished());
    bm::Input::SetSource(nullptr);
    bm::Input::Reset();
    return 0;
}
