#pragma once
// GameStateDump: the game's state as one JSON document, for tests and for people who debug
// the game (--dump-state FILE, and the {"frame": N, "dump": FILE} script event). Keys come
// in a fixed order, floats in their shortest round-trip form, and nothing depends on the
// wall clock, so two equal states give equal bytes. The schema is in the README ("The
// game-state dump"); a change to it raises Version.
//
//   std::string text = GameStateDump::Text(Time::frameCount);
//   Status s = GameStateDump::Write("state.json", Time::frameCount);   // atomically

#include "engine/core/Status.h"

#include <cstdint>
#include <string>

namespace bm {

class GameStateDump {
public:
    static constexpr int Version = 3;
    // The names of the main character's interaction states, as the dump writes them.
    static constexpr const char* StateIdle = "idle";
    static constexpr const char* StateWalking = "walking";
    static constexpr const char* StateInteracting = "interacting";

    // The document after `frames` frames.
    static std::string Text(uint64_t frames);
    static Status Write(const std::string& path, uint64_t frames);
};

} // namespace bm
