// Stroke measures and the stored form.

#include "engine/runtime/Engine.h"
#include "engine/core/Time.h"
#include "game/painting/StrokeRecorder.h"
#include "tests/support/EngineFixture.h"

namespace bm::test {
namespace {

// Strokes take their times from the engine's clock, so the tests advance real frames between
// points.
class StrokeRecorderTest : public EngineFixture {
protected:
    // One painted step per frame.
    void Paint(StrokeRecorder& r, glm::vec3 p) {
        // The frame is stepped first, so that successive points have different times.
        Step();
        r.UpdateStroke(p);
    }
};

TEST_F(StrokeRecorderTest, SmallPressHasNoDistanceButItsDuration) {
    StrokeRecorder r;
    Paint(r, {100, 100, 0});
    double start = Time::time;
    // A move of 5 and 3 is about 5.8 units, too short for a control step, so it adds no distance.
    Paint(r, {105, 103, 0});
    // Ten frames without movement still count towards the duration, which runs until DumpStroke.
    Step(10);
    r.DumpStroke();
    ASSERT_EQ(r.strokes.size(), 1u);
    EXPECT_FLOAT_EQ(r.strokes[0]->distance, 0.0f);
    EXPECT_NEAR(r.strokes[0]->time, Time::time - start, 1e-4);
    EXPECT_EQ(r.stroke, nullptr);
    EXPECT_EQ(r.currentControlPoint, glm::vec3(0));
}

TEST_F(StrokeRecorderTest, StraightDragCountsWholeControlSteps) {
    StrokeRecorder r;
    for (int x = 0; x <= 100; ++x) Paint(r, {float(x), 0, 0});
    r.DumpStroke();
    // Distance grows by whole control steps; the last 4 of the 100 units do not fill one and are
    // left out.
    EXPECT_FLOAT_EQ(r.strokes[0]->distance, 96.0f);
}

TEST_F(StrokeRecorderTest, ReleaseWithoutStepsMakesNoStroke) {
    StrokeRecorder r;
    r.DumpStroke();
    EXPECT_TRUE(r.strokes.empty());
    auto res = r.CalculateResults();
    EXPECT_EQ(res.nStrokes, 0);
    EXPECT_EQ(res.velocity, 0.0f);
    EXPECT_EQ(res.medianLength, 0.0f);
}

// Sorted, the distances are 1, 3, 5, 9 and the times 0.1 to 0.4. With four entries the median is
// the one at index 4 / 2 = 2, giving 5 and 0.3, not an average. Velocity is total distance over
// total time, 18 / 1.0.
TEST_F(StrokeRecorderTest, MediansTakeTheUpperMiddleAndZeroTimeMeansZeroVelocity) {
    StrokeRecorder r;
    float distances[] = {5, 1, 9, 3};
    float times[] = {0.4f, 0.1f, 0.3f, 0.2f};
    for (int i = 0; i < 4; ++i) {
        auto s = std::make_shared<StrokeRecorder::Stroke>();
        s->distance = distances[i];
        s->time = times[i];
        r.strokes.push_back(s);
    }
    auto res = r.CalculateResults();
    EXPECT_EQ(res.nStrokes, 4);
    EXPECT_FLOAT_EQ(res.medianLength, 5.0f);
    EXPECT_FLOAT_EQ(res.medianTime, 0.3f);
    EXPECT_FLOAT_EQ(res.velocity, 18.0f / 1.0f);
    EXPECT_FLOAT_EQ(r.strokes.front()->time, 0.1f) << "the list stays sorted by time";

    // A stroke without distance or time would make the division 0 / 0, so zero is expected
    // instead.
    StrokeRecorder still;
    still.strokes.push_back(std::make_shared<StrokeRecorder::Stroke>());
    EXPECT_EQ(still.CalculateResults().velocity, 0.0f);
}

TEST_F(StrokeRecorderTest, StoreAndRestoreKeepEveryFieldAndSeparateTheOpenStroke) {
    StrokeRecorder r;
    for (int x = 0; x <= 40; x += 4) Paint(r, {float(x), 1, 0});
    r.DumpStroke();
    for (int y = 0; y <= 30; y += 5) Paint(r, {3, float(y), 0});
    // Changed from its default so that a store which forgets this field is noticed.
    r.RequiredDistance = 10;
    SerializedStrokeRecord rec = r.Serialize();
    StrokeRecorder back(rec);
    EXPECT_EQ(back.Serialize(), rec);
    ASSERT_NE(back.stroke, nullptr);
    EXPECT_NE(back.stroke, back.strokes.back()) << "restored open stroke is a separate object";
    // Drawing on by 30 units lengthens the open stroke, and the last entry of the restored list
    // must not change with it.
    Paint(back, {3, 60, 0});
    EXPECT_NE(back.stroke->distance, back.strokes.back()->distance);
}

} // namespace
} // namespace bm::test
