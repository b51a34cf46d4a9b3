#include "game/state/SaveFile.h"

#include "engine/core/Log.h"
#include "engine/data/FileUtil.h"
#include "engine/data/Paths.h"
#include "game/state/SaveCodec.h"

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
    const std::vector<uint8_t> bytes = SaveCodec::Encode(data);
    if (Exists()) BackUpCurrent();
    return WriteFileAtomic(path_, bytes.data(), bytes.size());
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
    if (FileExists(path_)) {
        auto record = ReadRecord(path_);
        if (record) return {Source::File, std::move(record).value()};
        Log::Warning("Save file {} is damaged: {}", path_, record.message());
        SetAside(path_);
    }
    const std::string backup = BackupPath();
    if (FileExists(backup)) {
        auto record = ReadRecord(backup);
        if (record) {
            Log::Warning("Continuing from the backup save {}", backup);
            return {Source::Backup, std::move(record).value()};
        }
        Log::Warning("Backup save file {} is damaged: {}", backup, record.message());
        SetAside(backup);
    }
    return {};
}

Result<SaveData> SaveFile::ReadRecord(const std::string& file) {
    std::error_code ec;
    const uintmax_t size = fs::file_size(file, ec);
    if (ec) return Status::Error("cannot read " + file + ": " + ec.message());
    if (size > MaxFileBytes) return Status::Error("file of " + std::to_string(size) + " bytes is too large");
    auto bytes = ReadBinaryFile(file);
    if (!bytes) return bytes.status();
    return SaveCodec::Decode(*bytes);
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
