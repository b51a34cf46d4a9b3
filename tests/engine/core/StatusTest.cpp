// Reading the value of a failed Result is a programming error that debug builds stop at.

#include "engine/core/Status.h"

#include <gtest/gtest.h>

namespace bm {
namespace {

TEST(ResultDeathTest, ValueOfAnErrorStopsADebugBuildWithItsMessage) {
#ifdef NDEBUG
    GTEST_SKIP() << "checked in debug builds only";
#else
    Result<int> failed = Status::Error("scenes/x.json: (root): not valid JSON");
    EXPECT_DEATH((void)failed.value(), "Result::value\\(\\) called on an error: scenes/x.json: \\(root\\): not valid JSON");
    EXPECT_DEATH((void)*failed, "called on an error");
    Result<int> fine = 3;
    EXPECT_EQ(fine.value(), 3);
#endif
}

} // namespace
} // namespace bm
