#pragma once
// SaveFile: the saved game on disk, written so that a crash or a full disk at any moment
// leaves a readable save behind.
//
// Write: encode → link the current file as "<path>.bak" (the previous good save) →
// write "<path>.tmp.<pid>", flush it, rename it over <path>.
// Read: <path>, else "<path>.bak". A file that cannot be read or is not a valid SaveData
// is logged as a warning and renamed to "<file>.damaged" (or ".damaged.N" when that name
// is taken), never overwritten. A file written by a newer version of the game (a save
// format above SaveCodec::FormatVersion) is refused with an error and left untouched, and
// the backup is not read in its place: the caller must then not write (Source::Newer).
// Temporary files left by an interrupted write are removed.
//
//   SaveFile file(SaveFile::DefaultPath());
//   auto loaded = file.Read();   if (loaded.source == SaveFile::Source::Nothing) ...
//   Status s = file.Write(data);

#include "engine/core/Status.h"
#include "game/state/SaveData.h"

#include <cstdint>
#include <string>

namespace bm {

class SaveFile {
public:
    // Newer: the file (or, the file being damaged, its backup) belongs to a newer game.
    enum class Source { File, Backup, Nothing, Newer };
    struct Loaded {
        Source source = Source::Nothing;
        SaveData data;       // the record read; meaningless unless source is File or Backup
        std::string problem; // with Newer: which file, and its format version
    };

    // Larger files are damaged by definition (a save holds at most a few dozen PNGs).
    static constexpr uintmax_t MaxFileBytes = uintmax_t{256} << 20;

    explicit SaveFile(std::string path);
    // Paths::PersistentDataPath() + "/save/savedata.sav".
    static std::string DefaultPath();

    const std::string& path() const { return path_; }
    std::string BackupPath() const { return path_ + ".bak"; }
    // Where a new save is written before it replaces the file (a temporary: removed on Read).
    std::string StagingPath() const { return path_ + ".tmp.new"; }
    bool Exists() const;

    // Creates the folder if needed. On failure (a record that breaks the format's limits
    // included) the previous file is still in place.
    Status Write(const SaveData& data) const;
    Loaded Read() const;

private:
    struct Record {
        Result<SaveData> data = Status::Error("not read");
        uint32_t newerVersion = 0; // the file's format version when it is above the game's
    };
    static Record ReadRecord(const std::string& file);
    static void SetAside(const std::string& file);
    void RemoveStaleTemporaries() const;
    void BackUpCurrent() const;

    std::string path_;
};

} // namespace bm
