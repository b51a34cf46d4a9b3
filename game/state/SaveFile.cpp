#include "game/state/SaveFile.h"

#include "engine/core/Log.h"
#include "engine/data/FileUtil.h"
#include "engine/data/Paths.h"
#include "game/state/SaveCodec.h"

#include <fmt/format.h>

#include <filesystem>

namespace bm {

namespace fs = std::filesystem;

SaveFile::SaveFile(std::string path) : path_(std::move(path)) {}

std::string SaveFile::DefaultPath() { return Paths::Join(Paths::Join(Paths::PersistentDataPath(), "save"), "savedata.sav"); }

bool SaveFile::Exists() const { return FileExists(path_); }

Status SaveFile::Write(const SaveData& data) const {
    const fs::path target(path_);
    if (target.has_parent_path())
        if (Status s = CreateDirectories(target.parent_path().string()); !s) return s;
    const auto bytes = SaveCodec::Encode(data);
    if (!bytes) return bytes.status();
    // The new save is written whole under a staging name first; only then does the current
    // file become the backup and the new one take its name. A write that fails leaves both
    // earlier generations as they were.
    const std::string staged = StagingPath();
    if (Status s = WriteFileAtomic(staged, bytes->data(), bytes->size()); !s) return s;
    if (Exists()) BackUpCurrent();
    std::error_code ec;
    fs::rename(staged, path_, ec);
    if (ec) {
        fs::remove(staged, ec);
        return Status::Error("cannot replace " + path_ + " with the new save");
    }
    return Status::Ok();
}

// The current file becomes the backup without ever being absent or half-copied: a hard
// link (or, where links are not supported, a copy) under a temporary name is renamed over
// the old backup.
void SaveFile::BackUpCurrent() const {
    const std::string backup = BackupPath();
    const std::string staging = backup + ".tmp";
    std::error_code ec;
    fs::remove(staging, ec);
    fs::create_hard_link(path_, staging, ec);
    if (ec) {
        ec.clear();
        fs::copy_file(path_, staging, fs::copy_options::overwrite_existing, ec);
    }
    if (!ec) fs::rename(staging, backup, ec);
    if (ec) Log::Warning("Could not keep the previous save as {}: {}", backup, ec.message());
}

SaveFile::Loaded SaveFile::Read() const {
    RemoveStaleTemporaries();
    for (const std::string& file : {path_, BackupPath()}) {
        if (!FileExists(file)) continue;
        const bool backup = file != path_;
        Record record = ReadRecord(file);
        if (record.newerVersion) {
            Loaded refused;
            refused.source = Source::Newer;
            refused.problem = fmt::format("{} was written by a newer version of the game (save format {}; this game reads "
                                          "formats up to {})",
                                          file, record.newerVersion, SaveCodec::FormatVersion);
            Log::Error("Save file {}: it is left untouched and this game will not save over it", refused.problem);
            return refused;
        }
        if (record.data) {
            if (backup) Log::Warning("Continuing from the backup save {}", file);
            return {backup ? Source::Backup : Source::File, std::move(record.data).value(), {}};
        }
        Log::Warning("{} {} is damaged: {}", backup ? "Backup save file" : "Save file", file, record.data.message());
        SetAside(file);
    }
    return {};
}

SaveFile::Record SaveFile::ReadRecord(const std::string& file) {
    auto bytes = ReadBinaryFile(file, MaxFileBytes);
    if (!bytes) return {bytes.status()};
    auto parsed = SaveCodec::ParseCbor(*bytes);
    if (!parsed) return {parsed.status()};
    auto version = SaveCodec::VersionOf(*parsed);
    if (!version) return {version.status()};
    if (SaveCodec::IsNewerFormat(*version)) return {Status::Error("newer format"), *version};
    return {SaveCodec::FromJson(*parsed)};
}

void SaveFile::SetAside(const std::string& file) {
    std::string aside = file + ".damaged";
    std::error_code ec;
    for (int n = 1; fs::exists(aside, ec); ++n) aside = file + ".damaged." + std::to_string(n);
    fs::rename(file, aside, ec);
    if (ec) Log::Warning("Could not move the damaged save {} aside: {}", file, ec.message());
    else Log::Warning("Damaged save kept as {}", aside);
}

// Only one game runs at a time, so any temporary file next to the save is left over
// from a write that never finished.
void SaveFile::RemoveStaleTemporaries() const {
    const fs::path target(path_);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const std::string mainPrefix = target.filename().string() + ".tmp.";
    const std::string backupStaging = target.filename().string() + ".bak.tmp";
    std::vector<fs::path> stale;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(mainPrefix, 0) == 0 || name == backupStaging) stale.push_back(it->path());
    }
    for (const auto& file : stale) fs::remove(file, ec);
}

} // namespace bm
