#pragma once
// StorageReport: where failures to keep the player's files are announced, so that the game
// can tell the player on screen. The engine shows nothing itself; the preferences report
// here, and the game reports its own stores (the saved game) the same way.
//
//   StorageReport::Failed("save", "cannot create .../save: Not a directory");
//   StorageReport::Succeeded("save");                 // the next write worked
//   StorageReport::onFailed.Add([](const StorageProblem& p) { ... }, owner);
//
// A store is named by a short key ("preferences", "save"). Failed raises onFailed every
// time; Succeeded raises onRecovered only when the store's latest report was a failure.
// Failing() lists the stores whose latest write failed, for a listener that starts late.
// Main thread only.

#include "engine/core/Event.h"

#include <map>
#include <string>

namespace bm {

struct StorageProblem {
    std::string store;   // "preferences", "save", ...
    std::string problem; // what went wrong, for people ("cannot replace ...: Read-only file system")
};

class StorageReport {
public:
    static inline Event<const StorageProblem&> onFailed;
    static inline Event<const std::string&> onRecovered;

    static void Failed(const std::string& store, std::string problem);
    static void Succeeded(const std::string& store);
    // Store → problem, for every store whose latest write failed.
    static const std::map<std::string, std::string>& Failing();
    // Forgets every failure (engine start).
    static void Reset();
};

} // namespace bm
