#pragma once
// Shared pieces of the fuzz targets: a quiet engine over temporary folders, and a check
// that reports a broken promise of a loader the way libFuzzer reports a crash.
//
//   extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
//       static bm::fuzz::Session session;            // engine up once per process
//       auto r = Loader::Parse(bm::fuzz::Text(data, size));
//       FUZZ_CHECK(r.ok() || !r.message().empty());  // a failure always says why
//       return 0;
//   }

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace bm::fuzz {

// A folder under the system's temporary folder, removed with its contents at the end.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The engine initialised over fresh assets, data and config folders; only errors reach
// the console. The assets folder starts with a copy of `assetsSource` when one is given
// (the fuzzer's fixtures) and always has an input map.
class Session {
public:
    explicit Session(const std::filesystem::path& assetsSource = {});
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    const std::filesystem::path& assets() const { return assets_.path(); }
    const std::filesystem::path& data() const { return data_.path(); }
    const std::filesystem::path& config() const { return config_.path(); }

private:
    TempFolder assets_, data_, config_;
};

// Writes bytes to a file, replacing it; aborts if that fails (the fuzz run is meaningless then).
void WriteFile(const std::filesystem::path& file, std::span<const uint8_t> bytes);

inline std::string Text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }
inline std::span<const uint8_t> Bytes(const uint8_t* data, size_t size) { return {data, size}; }

[[noreturn]] void Fail(const char* condition, const char* file, int line, std::string_view detail);

} // namespace bm::fuzz

// Aborts with the condition and an optional detail; libFuzzer saves the input as a crash.
#define FUZZ_CHECK(cond, ...)                                                                       \
    do {                                                                                             \
        if (!(cond)) ::bm::fuzz::Fail(#cond, __FILE__, __LINE__, std::string_view{__VA_ARGS__});     \
    } while (0)
