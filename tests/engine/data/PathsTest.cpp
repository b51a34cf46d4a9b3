// The one check every loader applies to names from data before they become files.

#include "engine/data/Paths.h"

#include <gtest/gtest.h>

#include <string>

namespace bm {
namespace {

// Runs a table of names through Paths::IsSafeRelative and compares each verdict with the expected
// one.
struct PathCase {
    // A std::string and not a C string, so that the row with a zero byte inside keeps all three of
    // its characters.
    std::string path;
    bool safe;
};

class SafeRelativePath : public ::testing::TestWithParam<PathCase> {};

// Dots count only as a whole segment: "..a/b.." passes, "a/.." does not.
TEST_P(SafeRelativePath, AcceptsPlainRelativePathsOnly) { EXPECT_EQ(Paths::IsSafeRelative(GetParam().path), GetParam().safe); }

INSTANTIATE_TEST_SUITE_P(
    Table, SafeRelativePath,
    ::testing::Values(PathCase{"Box", true}, PathCase{"Hidden/ClearShader", true}, PathCase{"UI/icons/coin.v2", true},
                      PathCase{"a b/c-d_e", true}, PathCase{"..a/b..", true}, PathCase{".hidden", true},
                      PathCase{"", false}, PathCase{".", false}, PathCase{"..", false}, PathCase{"../secret", false},
                      PathCase{"a/../b", false}, PathCase{"a/..", false}, PathCase{"a/./b", false}, PathCase{"./a", false},
                      PathCase{"/etc/passwd", false}, PathCase{"/", false}, PathCase{"a//b", false}, PathCase{"a/", false},
                      PathCase{"a\\b", false}, PathCase{"..\\secret", false}, PathCase{std::string("a\0b", 3), false}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

} // namespace
} // namespace bm
