/*
 * Turns a script's events into ones the input module can take. Poll() passes plain events on,
 * keeps dump names for TakeDumps(), applies resizes itself and replaces a tap with a press now and
 * a release held in releases_ for the next poll. The first tap that fails sets failed_ for good
 * and adds a quit event.
 */
#include "engine/runtime/ScriptDriver.h"

#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/TapTarget.h"

#include <fmt/format.h>

namespace bm {

ScriptDriver::ScriptDriver(std::unique_ptr<InputSource> script, std::string scriptName)
    : script_(std::move(script)), scriptName_(std::move(scriptName)) {}

void ScriptDriver::Poll(uint64_t frame, std::vector<InputEvent>& out) {
    // Last frame's releases go out before anything new, so a second tap does not press while the
    // first is still down.
    for (InputEvent& up : releases_) out.push_back(std::move(up));
    releases_.clear();
    std::vector<InputEvent> events;
    script_->Poll(frame, events);
    for (InputEvent& e : events) {
        if (e.kind == InputEvent::Kind::Dump) {
            dumps_.push_back(e.key);
            continue;
        }
        if (e.kind == InputEvent::Kind::Resize) {
            Resize(e);
            continue;
        }
        if (e.kind != InputEvent::Kind::Tap) {
            out.push_back(std::move(e));
            continue;
        }
        // After a failure further taps are skipped, while other events still pass through.
        if (failed_) continue;
        // Named layers build the mask from 0: layers 8 and 10 give 256 + 1024 = 1280. A name
        // without a layer adds nothing.
        int mask = raycastLayers.empty() ? Physics::DefaultRaycastLayers : 0;
        for (const std::string& name : raycastLayers)
            if (int layer = LayerMask::NameToLayer(name); layer >= 0) mask |= 1 << layer;
        auto point = TapTarget::Resolve(e.key, mask);
        if (!point) {
            failed_ = true;
            failure_ = fmt::format("{}: line {}: tap {}", scriptName_, e.line, point.message());
            Log::Error("{}", failure_);
            InputEvent quit;
            quit.kind = InputEvent::Kind::Quit;
            out.push_back(quit);
            continue;
        }
        Log::Info("{}: line {}: tap \"{}\" at ({:.1f}, {:.1f})", scriptName_, e.line, e.key, point->x, point->y);
        InputEvent down;
        down.kind = InputEvent::Kind::MouseDown;
        down.position = *point;
        down.line = e.line;
        // Copying the press gives the release the same point, even if the object moves in between.
        InputEvent up = down;
        up.kind = InputEvent::Kind::MouseUp;
        out.push_back(down);
        releases_.push_back(up);
    }
}

void ScriptDriver::Resize(const InputEvent& e) {
    // A resize event carries its width and height in position.
    const int width = static_cast<int>(e.position.x), height = static_cast<int>(e.position.y);
    if (!Renderer::IsHeadless()) {
        Log::Warning("{}: line {}: the window keeps its own size ({}x{} not applied)", scriptName_, e.line, width, height);
        return;
    }
    Log::Info("{}: line {}: screen resized to {}x{}", scriptName_, e.line, width, height);
    Renderer::SetScreenSize(width, height);
}

// A tap in the script's last frame still owes its release, so the driver is not finished until
// that has gone out.
bool ScriptDriver::Finished() const { return script_->Finished() && releases_.empty(); }

std::vector<std::string> ScriptDriver::TakeDumps() {
    std::vector<std::string> taken;
    // The swap leaves dumps_ empty, so each name is handed over once.
    taken.swap(dumps_);
    return taken;
}

} // namespace bm
