#pragma once
// SaveService: the saving behind Player — the in-memory save record, the save lock, the one
// delayed save at a time, and the saved game's file (SaveFile, at the persistent-data
// folder + "/save/savedata.sav").
//
//   service.Lock();                                   // an evaluation starts
//   service.Save(*player, [&](SaveData& r) { ...; return true; });  // waits until the lock is 0
//   service.Unlock();                                 // the save runs in the next frame
//
// The lock counts open locks and never goes below 0. A file that a newer version of the
// game wrote is refused at Load, and from then on Write writes nothing: the newer game's
// save stays as it was, and this run plays unsaved. Every Write's outcome goes to
// StorageReport under StoreName, so that the player is told while the game cannot be saved.
// Main thread only.

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/core/Status.h"
#include "game/state/SaveData.h"

#include <cstdint>
#include <functional>
#include <string>

namespace bm {

class SaveService {
public:
    enum class LoadResult { Loaded, Nothing, Newer };
    static constexpr const char* StoreName = "save";

    SaveService() = default;
    SaveService(const SaveService&) = delete;
    SaveService& operator=(const SaveService&) = delete;

    SaveData record;

    // --- the lock ----------------------------------------------------------------------
    void Lock() { ++lockLevel_; }
    // An unlock without a lock to match is logged as an error and leaves the lock at 0.
    void Unlock();
    const int32_t& lockLevel() const { return lockLevel_; }

    // --- the delayed save --------------------------------------------------------------
    // Unless a delayed save is pending, starts one as a routine of `host`: it waits, a frame
    // at a time, until the lock is 0, lets `capture` fill the record, writes the record and
    // ends; a capture that returns false drops the save (nothing is written). A failure is
    // logged as a warning; the next Save tries again.
    void Save(Behaviour& host, std::function<bool(SaveData&)> capture);
    // True from the start of a delayed save until it has ended.
    const bool& isSaving() const { return saving_; }
    const RoutineHandle& pending() const { return pending_; }

    // --- the file ----------------------------------------------------------------------
    static std::string FilePath();
    bool FileExists() const;
    // Reads the file (or its backup) into the record. Nothing: no readable file; Newer: a
    // newer game's file, kept, and writing is off. In both cases the record is unchanged.
    LoadResult Load();
    Status Write() const;
    // Why writing is off; empty while it is on.
    const std::string& writeRefusal() const { return refusal_; }

private:
    Routine DelayedSave(std::function<bool(SaveData&)> capture);

    int32_t lockLevel_ = 0;
    bool saving_ = false;
    RoutineHandle pending_;
    std::string refusal_;
};

} // namespace bm
