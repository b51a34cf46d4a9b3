#include "engine/data/FileUtil.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace bm {

Status WriteFileAtomic(const std::string& path, const void* data, size_t size) {
    namespace fs = std::filesystem;
    fs::path target(path);
    std::error_code ec;
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    std::string tmp = path + ".tmp." + std::to_string(::getpid());
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Status::Error("cannot create " + tmp + ": " + std::strerror(errno));
    const char* p = static_cast<const char*>(data);
    size_t left = size;
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            std::string err = std::strerror(errno);
            ::close(fd);
            ::unlink(tmp.c_str());
            return Status::Error("cannot write " + tmp + ": " + err);
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0) {
        std::string err = std::strerror(errno);
        ::close(fd);
        ::unlink(tmp.c_str());
        return Status::Error("cannot flush " + tmp + ": " + err);
    }
    ::close(fd);
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        std::string err = std::strerror(errno);
        ::unlink(tmp.c_str());
        return Status::Error("cannot replace " + path + ": " + err);
    }
    // Make the rename itself durable.
    std::string dir = target.has_parent_path() ? target.parent_path().string() : std::string(".");
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return Status::Ok();
}

namespace {

// Reads the whole of `path` into `out` (a string or a byte vector). A regular file takes one
// fstat, one buffer of its size and read() until it is full (a single call unless the kernel
// splits it); a pipe or device, whose size is unknown, is read in large blocks up to maxBytes.
template <typename Buffer> Status ReadWholeFile(const std::string& path, uintmax_t maxBytes, Buffer& out) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Status::Error("cannot open " + path + ": " + std::strerror(errno));
    auto fail = [&](std::string message) {
        ::close(fd);
        out.clear();
        return Status::Error(std::move(message));
    };
    struct stat st {};
    if (::fstat(fd, &st) != 0) return fail("cannot read " + path + ": " + std::strerror(errno));
    if (S_ISDIR(st.st_mode)) return fail(path + " is a folder, not a file");
    const bool sized = S_ISREG(st.st_mode);
    const auto tooLarge = [&](uintmax_t size) {
        return path + ": file of " + std::to_string(size) + " bytes is too large (the limit is " + std::to_string(maxBytes) + ")";
    };
    if (sized && static_cast<uintmax_t>(st.st_size) > maxBytes) return fail(tooLarge(static_cast<uintmax_t>(st.st_size)));
    constexpr size_t Block = size_t{1} << 16;
    out.resize(sized ? static_cast<size_t>(st.st_size) : Block);
    size_t done = 0;
    for (;;) {
        if (done == out.size()) {
            if (sized) break;
            if (done >= maxBytes) return fail(tooLarge(done));
            out.resize(done + Block);
        }
        ssize_t n = ::read(fd, reinterpret_cast<char*>(out.data()) + done, out.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail("cannot read " + path + ": " + std::strerror(errno));
        if (n == 0) break; // end of the data (or a file that shrank while it was read)
        done += static_cast<size_t>(n);
    }
    ::close(fd);
    if (done > maxBytes) {
        out.clear();
        return Status::Error(tooLarge(done));
    }
    out.resize(done);
    return Status::Ok();
}

} // namespace

Result<std::string> ReadTextFile(const std::string& path, uintmax_t maxBytes) {
    std::string text;
    if (Status s = ReadWholeFile(path, maxBytes, text); !s) return s;
    return text;
}

Result<std::vector<uint8_t>> ReadBinaryFile(const std::string& path, uintmax_t maxBytes) {
    std::vector<uint8_t> data;
    if (Status s = ReadWholeFile(path, maxBytes, data); !s) return s;
    return data;
}

bool FileExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

Result<std::string> MoveAside(const std::string& path, const std::string& suffix) {
    namespace fs = std::filesystem;
    constexpr int MaxCopies = 10000;
    for (int n = 0; n < MaxCopies; ++n) {
        const std::string aside = path + suffix + (n ? "." + std::to_string(n) : std::string());
        // A hard link fails on a taken name instead of replacing it.
        if (::link(path.c_str(), aside.c_str()) == 0) {
            ::unlink(path.c_str());
            return aside;
        }
        if (errno == EEXIST) continue;
        // No hard links here (or not for this file): a rename to a name seen free.
        std::error_code ec;
        if (fs::exists(aside, ec)) continue;
        fs::rename(path, aside, ec);
        if (ec) return Status::Error("cannot move " + path + " aside: " + ec.message());
        return aside;
    }
    return Status::Error("cannot move " + path + " aside: " + std::to_string(MaxCopies) + " copies are kept already");
}

Status CreateDirectories(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec) return Status::Error("cannot create " + path + ": " + ec.message());
    return Status::Ok();
}

} // namespace bm
