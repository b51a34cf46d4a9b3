/*
 * Keeps one save record in memory and moves it to and from disk. Save() starts a routine that
 * waits for the lock to reach 0, lets the caller's capture fill the record and then calls Write().
 * Load() replaces the record and sets refusal_, which Write() consults before it touches the file,
 * so a newer game's save is protected only once Load() has run.
 */
#include "game/state/SaveService.h"

#include "engine/core/Log.h"
#include "engine/data/FileUtil.h"
#include "engine/data/StorageReport.h"
#include "game/state/SaveFile.h"

#include <exception>

namespace bm {

void SaveService::Unlock() {
    if (lockLevel_ <= 0) {
        Log::Error("The save lock was released more often than it was taken; it stays at 0");
        lockLevel_ = 0;
        return;
    }
    --lockLevel_;
}

void SaveService::Save(Behaviour& host, std::function<bool(SaveData&)> capture) {
    // A request made while another is pending is dropped together with its capture.
    if (pending_.IsRunning()) return;
    pending_ = host.StartRoutine(DelayedSave(std::move(capture)));
}

Routine SaveService::DelayedSave(std::function<bool(SaveData&)> capture) {
    saving_ = true;
    while (lockLevel_ > 0) co_await NextFrame{};
    // Caught here so that a throwing capture still reaches the two resets below.
    try {
        if (capture(record))
            if (Status written = Write(); !written) Log::Warning("Saving the game failed: {}", written.message());
    } catch (const std::exception& e) {
        Log::Warning("Saving the game failed: {}", e.what());
    }
    // Cleared after a failure too, so that the next Save() tries again.
    pending_ = {};
    saving_ = false;
}

std::string SaveService::FilePath() { return SaveFile::DefaultPath(); }

bool SaveService::FileExists() const { return bm::FileExists(FilePath()); }

SaveService::LoadResult SaveService::Load() {
    // Writing is allowed again unless this read finds a newer file.
    refusal_.clear();
    SaveFile::Loaded loaded = SaveFile(FilePath()).Read();
    switch (loaded.source) {
    case SaveFile::Source::File:
        record = std::move(loaded.data);
        return LoadResult::Loaded;
    case SaveFile::Source::Backup:
        record = std::move(loaded.data);
        // A failure is only logged: the record is already in memory, so the load still counts.
        if (Status s = Write(); !s) Log::Warning("Could not restore the save file from its backup: {}", s.message());
        return LoadResult::Loaded;
    case SaveFile::Source::Newer:
        refusal_ = loaded.problem;
        return LoadResult::Newer;
    case SaveFile::Source::Nothing:
        break;
    }
    return LoadResult::Nothing;
}

Status SaveService::Write() const {
    // A refusal is reported like a failed disk write.
    Status written = refusal_.empty() ? SaveFile(FilePath()).Write(record) : Status::Error("not written, since " + refusal_);
    if (written) StorageReport::Succeeded(StoreName);
    else StorageReport::Failed(StoreName, written.message());
    return written;
}

} // namespace bm
