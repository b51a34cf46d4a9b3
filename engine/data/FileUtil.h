#pragma once
// File helpers. WriteFileAtomic writes a temporary file in the same folder, flushes it
// to disk and renames it over the target, so a crash leaves either the old or the new file.

#include "engine/core/Status.h"

#include <cstdint>
#include <string>
#include <vector>

namespace bm {

Status WriteFileAtomic(const std::string& path, const void* data, size_t size);
inline Status WriteFileAtomic(const std::string& path, const std::string& text) {
    return WriteFileAtomic(path, text.data(), text.size());
}
Result<std::string> ReadTextFile(const std::string& path);
Result<std::vector<uint8_t>> ReadBinaryFile(const std::string& path);
bool FileExists(const std::string& path);
Status CreateDirectories(const std::string& path);

} // namespace bm
