#pragma once
// File helpers. WriteFileAtomic writes a temporary file in the same folder, flushes it
// to disk and renames it over the target, so a crash leaves either the old or the new file.
// The readers take a whole regular file in one sized read; a file above `maxBytes`, a
// folder or any other non-regular file is refused before anything is read.

#include "engine/core/Status.h"

#include <cstdint>
#include <string>
#include <vector>

namespace bm {

Status WriteFileAtomic(const std::string& path, const void* data, size_t size);
inline Status WriteFileAtomic(const std::string& path, const std::string& text) {
    return WriteFileAtomic(path, text.data(), text.size());
}
inline constexpr uintmax_t NoSizeLimit = UINTMAX_MAX;
Result<std::string> ReadTextFile(const std::string& path, uintmax_t maxBytes = NoSizeLimit);
Result<std::vector<uint8_t>> ReadBinaryFile(const std::string& path, uintmax_t maxBytes = NoSizeLimit);
bool FileExists(const std::string& path);
// Renames `path` to the first free name of "<path><suffix>", "<path><suffix>.1", "<path><suffix>.2", ...
// without ever replacing an existing file; gives the name it took.
Result<std::string> MoveAside(const std::string& path, const std::string& suffix);
Status CreateDirectories(const std::string& path);

} // namespace bm
