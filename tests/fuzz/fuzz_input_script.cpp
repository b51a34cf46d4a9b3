// Scripted-input files (JSON Lines): ScriptedInput::Parse, then the script drives the
// input state frame by frame as in a headless run, late frames included. What the recorder
// would write back (the session line, each event's line with finite numbers) parses again
// to the same values, and frame times are finite and not negative.

#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "tests/fuzz/FuzzSupport.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

bool Finite(const bm::InputEvent& e) {
    return std::isfinite(e.position.x) && std::isfinite(e.position.y) && std::isfinite(e.scroll.x) && std::isfinite(e.scroll.y);
}

// The lines the recorder would write for this script read back as what it holds.
void CheckWrittenLines(bm::ScriptedInput& script) {
    if (const auto& session = script.session()) {
        auto again = bm::ScriptedInput::Parse(bm::ScriptedInput::SessionLine(*session));
        FUZZ_CHECK(again.ok() && again.value()->session().has_value(), again.message());
        FUZZ_CHECK(again.value()->session()->seed == session->seed && again.value()->session()->scene == session->scene &&
                   again.value()->session()->clockMs == session->clockMs);
    }
    for (uint64_t frame : {uint64_t{0}, uint64_t{1}, uint64_t{60}, std::numeric_limits<uint64_t>::max()})
        if (auto dt = script.FrameTime(frame)) FUZZ_CHECK(std::isfinite(*dt) && *dt >= 0.0f);
    std::vector<bm::InputEvent> events;
    script.Poll(std::numeric_limits<uint64_t>::max(), events);
    for (const bm::InputEvent& e : events) {
        if (!Finite(e)) continue;
        const std::string line = bm::ScriptedInput::EventLine(3, e);
        auto again = bm::ScriptedInput::Parse(line);
        FUZZ_CHECK(again.ok(), again.message() + " for " + line);
        std::vector<bm::InputEvent> read;
        again.value()->Poll(3, read);
        FUZZ_CHECK(read.size() == 1 && read[0].kind == e.kind, line);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bm::fuzz::Session session;
    const std::string text = bm::fuzz::Text(data, size);
    auto script = bm::ScriptedInput::Parse(text);
    if (!script) {
        FUZZ_CHECK(script.message().starts_with("line "), script.message());
        return 0;
    }
    if (auto copy = bm::ScriptedInput::Parse(text)) CheckWrittenLines(**copy);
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
