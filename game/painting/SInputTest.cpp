/*
 * Builds a text report of the current input state and writes it into a Text component. Awake looks
 * the Text up once and keeps a reference; Update then rebuilds the whole report, so it shows
 * present values and no history. BuildReport is static and needs only Input.
 */
#include "game/painting/SInputTest.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

namespace bm {
namespace {

const char* Bool(bool b) { return b ? "True" : "False"; }

const char* PhaseName(TouchPhase p) {
    switch (p) {
    case TouchPhase::Began: return "Began";
    case TouchPhase::Moved: return "Moved";
    case TouchPhase::Stationary: return "Stationary";
    case TouchPhase::Ended: return "Ended";
    case TouchPhase::Canceled: return "Canceled";
    }
    // Reached only by a value outside the phases above, since the switch has no default.
    return "?";
}

const char* TouchTypeName(TouchType t) {
    switch (t) {
    case TouchType::Direct: return "Direct";
    case TouchType::Indirect: return "Indirect";
    case TouchType::Stylus: return "Stylus";
    }
    return "?";
}

} // namespace

std::string SInputTest::BuildReport() {
    bool touch = Input::touchCount() > 0;
    // Touch 0 is asked for only when a touch exists; otherwise `t` is a default value whose fields
    // are never printed.
    Touch t = touch ? Input::GetTouch(0) : Touch{};
    glm::vec3 p = Input::mousePosition();
    std::string lines[8] = {
        fmt::format("Fire1: {}", Bool(Input::GetButton("Fire1"))),
        fmt::format("Mouse 0: {}", Bool(Input::GetMouseButton(0))),
        fmt::format("Position: ({:.1f}, {:.1f}, {:.1f})", p.x, p.y, p.z),
        fmt::format("Touches: {}", Input::touchCount()),
        fmt::format("Touch type: {}", touch ? TouchTypeName(t.type) : "N/A"),
        fmt::format("Touch phase: {}", touch ? PhaseName(t.phase) : "N/A"),
        touch ? fmt::format("Touch position: ({:.1f}, {:.1f})", t.position.x, t.position.y) : std::string("Touch position: N/A"),
        touch ? fmt::format("Tap count: {}", t.tapCount) : std::string("Tap count: N/A"),
    };
    std::string out;
    for (int i = 0; i < 8; ++i) {
        // The break goes before every line but the first, so the report ends without a newline.
        if (i) out += '\n';
        out += lines[i];
    }
    return out;
}

void SInputTest::Awake() {
    text_ = GetComponent<Text>();
    if (!text_) Log::Warning("SInputTest on \"{}\": no Text on the object to show the report", gameObject()->name);
}

void SInputTest::Update() {
    if (Text* t = text_.Get()) t->text = BuildReport();
}

BM_REGISTER_COMPONENT(SInputTest, Behaviour) {}

} // namespace bm
