// The input map ("input.json"): Input::LoadButtonMapJson, then every virtual button is read.
// A refused map leaves the previous one in place.

#include "engine/input/Input.h"
#include "tests/fuzz/FuzzSupport.h"

#include <nlohmann/json.hpp>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bm::fuzz::Session session;
    const std::string text = bm::fuzz::Text(data, size);
    bm::Status s = bm::Input::LoadButtonMapJson(text);
    if (!s) {
        FUZZ_CHECK(!s.message().empty());
        FUZZ_CHECK(bm::Input::LoadButtonMapJson(R"({"buttons": [{"name": "Fire1", "mouse": [0]}]})").ok());
        return 0;
    }
    bm::InputEvent down;
    down.kind = bm::InputEvent::Kind::MouseDown;
    bm::Input::Apply(down);
    nlohmann::json doc = nlohmann::json::parse(text);
    for (const auto& b : doc["buttons"]) {
        const std::string name = b["name"].get<std::string>();
        bm::Input::GetButton(name);
        bm::Input::GetButtonDown(name);
        bm::Input::GetButtonUp(name);
    }
    bm::Input::Reset();
    return 0;
}
