#pragma once
// ScriptDriver: the input source of a scripted run. It passes on the script's events and
// carries out the kinds the input module cannot: a tap on a scene object (a press at the
// object's screen point in its frame, the release at the same point in the next; see
// TapTarget), a dump of the game state (handed over at the end of its frame, see TakeDumps)
// and a resize (the headless screen takes the size at once; a window keeps its own, with a
// warning).
//
//   auto driver = std::make_unique<ScriptDriver>(std::move(script), "run.jsonl");
//   driver->raycastLayers = {"Walkable", "Interactable"};
//
// A tap that cannot be carried out is an error: it is logged as
// "<script>: line N: tap "<path>" is <problem>", the run is asked to quit after that frame
// and failed() stays true.

#include "engine/input/InputSource.h"

#include <memory>
#include <string>
#include <vector>

namespace bm {

class ScriptDriver : public InputSource {
public:
    ScriptDriver(std::unique_ptr<InputSource> script, std::string scriptName);

    // Names of the layers the tap's ray cast checks, as the game's own pointer casts do
    // (looked up at each tap, once the scene's layers are known); empty: every layer but
    // "Ignore Raycast".
    std::vector<std::string> raycastLayers;

    void Poll(uint64_t frame, std::vector<InputEvent>& out) override;
    bool Finished() const override;
    bool failed() const { return failed_; }
    const std::string& failure() const { return failure_; }
    // Dump files asked for by the frames polled since the last call, in script order.
    std::vector<std::string> TakeDumps();

private:
    void Resize(const InputEvent& e);

    std::unique_ptr<InputSource> script_;
    std::string scriptName_;
    std::vector<InputEvent> releases_; // the releases of last frame's taps
    std::vector<std::string> dumps_;
    bool failed_ = false;
    std::string failure_;
};

} // namespace bm
