// The log's file: every line, whatever the console shows, each ending in one newline.

#include "engine/core/Log.h"
#include "tests/support/TestGame.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace bm::test {
namespace {

TEST(LogTest, TheFileHasEveryLevelWithOneNewlineEach) {
    TempDir dir;
    const std::string file = dir.str() + "/log.txt";
    ASSERT_TRUE(Log::SetFile(file));
    Log::SetConsoleLevel(LogLevel::Error);
    Log::Info("first\n");
    Log::Warning("second");
    Log::Error("third\r\n\n");
    Log::SetConsoleLevel(LogLevel::Warning);
    ASSERT_TRUE(Log::SetFile(""));
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "[info] first\n[warning] second\n[error] third\n");
}

} // namespace
} // namespace bm::test
