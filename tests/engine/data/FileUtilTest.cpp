// Whole-file reads: contents intact, folders and over-limit files refused before reading.

#include "engine/data/FileUtil.h"
#include "tests/support/TestGame.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

namespace bm::test {
namespace {

// Writes files of known content, reads each through the text and the binary reader, and expects
// either the same bytes back or an error that states the problem. Each row of the case table
// describes one file or folder, the size limit to read it with and the expected outcome. Sources
// without a known size are tried separately with device files.
struct FileReadCase {
    const char* name;
    size_t bytes;       // file size (a folder when 0 and `folder`)
    bool folder;
    uintmax_t maxBytes;
    const char* problem; // empty: read whole
};

TEST(FileUtilTest, ReadsWholeFilesAndRefusesFoldersAndOverLimitFiles) {
    const FileReadCase cases[] = {
        {"empty", 0, false, NoSizeLimit, ""},
        {"large", (size_t{1} << 20) + 7, false, NoSizeLimit, ""},
        {"at the limit", 100, false, 100, ""},
        {"over the limit", 101, false, 100, "101 bytes is too large (the limit is 100)"},
        {"folder", 0, true, NoSizeLimit, "is a folder, not a file"},
    };
    TempDir dir;
    for (const FileReadCase& c : cases) {
        const std::string path = (dir.path() / c.name).string();
        std::string content(c.bytes, '\0');
        // Because 31 is odd, 256 bytes in a row take on all 256 values. The large file thus has
        // zero bytes, line ends and bytes above 127, which would show any text conversion or early
        // stop.
        for (size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i * 31 + 7);
        if (c.folder) std::filesystem::create_directory(path);
        else std::ofstream(path, std::ios::binary) << content;

        auto text = ReadTextFile(path, c.maxBytes);
        auto bytes = ReadBinaryFile(path, c.maxBytes);
        // An empty string starts with its terminator, so this is true only for the rows that
        // expect a failure.
        if (*c.problem) {
            ASSERT_FALSE(text.ok()) << c.name;
            ASSERT_FALSE(bytes.ok()) << c.name;
            EXPECT_THAT(text.message(), ::testing::HasSubstr(c.problem)) << c.name;
            EXPECT_THAT(bytes.message(), ::testing::HasSubstr(path)) << c.name;
        } else {
            ASSERT_TRUE(text.ok()) << c.name << ": " << text.message();
            ASSERT_TRUE(bytes.ok()) << c.name << ": " << bytes.message();
            EXPECT_EQ(*text, content) << c.name;
            EXPECT_EQ(std::string(bytes->begin(), bytes->end()), content) << c.name;
        }
    }
}

TEST(FileUtilTest, StreamsWithoutASizeAreReadToTheirEnd) {
    auto empty = ReadTextFile("/dev/null");
    ASSERT_TRUE(empty.ok()) << empty.message();
    EXPECT_TRUE(empty->empty());
    // This device never ends, so only the limit of 1000 bytes can stop the read.
    auto capped = ReadBinaryFile("/dev/zero", 1000);
    ASSERT_FALSE(capped.ok());
    EXPECT_THAT(capped.message(), ::testing::HasSubstr("too large"));
    // A path that does not exist gives an error result, unlike the empty device above, which is a
    // success with no content.
    EXPECT_FALSE(ReadTextFile("/nonexistent/file").ok());
}

} // namespace
} // namespace bm::test
