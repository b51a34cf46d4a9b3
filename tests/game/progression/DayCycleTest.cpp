/*
 * Drives a DayCycle by hand, without a running game, to fix how real seconds become in-game time
 * and when scheduled events fire. A day lasts 300 s and starts at 06:00, so one second is 4.8
 * in-game minutes and 06:00 is 75 s. Each Tick moves the time on and then fires the events that
 * have come due. The fixture resets the World around each test, because the scene and the clock
 * instance are shared state.
 */
#include "game/progression/DayCycle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bm {
namespace {

DateTime CycleAt(const char* text) { return DateTime::Parse(text).value(); }

class DayCycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Reset();
        World::SetActiveScene(World::CreateScene("acttest"));
        clock = GameObject::Create("Manager")->AddComponent<DayCycle>();
        // The fixture never runs the scene's starts, so it does their work here. The flag matters
        // because adding an event to a clock not yet initialized would initialize it.
        clock->Initialize();
        clock->initialized = true;
    }
    void TearDown() override { World::Reset(); }

    // Adding 0.5 rounds to the nearest whole number of ticks, so 225 s at 0.02 s gives 11250 ticks
    // even if the division lands slightly below. Steps must not exceed one second, as Tick caps
    // them.
    void Run(float seconds, float step = 0.02f) {
        for (int i = 0, n = static_cast<int>(seconds / step + 0.5f); i < n; ++i) clock->Tick(step);
    }

    DayCycle* clock = nullptr;
};

TEST_F(DayCycleTest, StartsAtSixOnTheStartDate) {
    EXPECT_FLOAT_EQ(clock->currentTime, 75.0);
    EXPECT_EQ(clock->currentDateTime(), CycleAt("2007-06-03 06:00"));
    EXPECT_EQ(clock->today(), CycleAt("2007-06-03"));
}

TEST_F(DayCycleTest, TwoHundredTwentyFiveSecondsReachMidnight) {
    for (float step : {0.02f, 0.25f, 1.0f / 64.0f, 1.0f}) {
        SCOPED_TRACE(step);
        // Back to 75 s, which is 06:00, so each step size covers the same stretch: 75 + 225 = 300.
        clock->currentTime = clock->secondsPerDay * 0.25;
        Run(225.0f, step);
        EXPECT_NEAR(clock->currentTime, 300.0, 1e-4);
        // The date must be exactly midnight even for steps such as 0.02 that have no exact binary
        // value; a tiny shortfall must not show as 23:59 on the day before.
        EXPECT_EQ(clock->currentDateTime(), CycleAt("2007-06-04 00:00"));
        EXPECT_EQ(clock->today(), CycleAt("2007-06-04"));
    }
}

TEST_F(DayCycleTest, QuartersOfTheDay) {
    // Each quarter lasts 75 s: night to 75, morning to 150, midday to 225, then evening. The time
    // is not wrapped at the end of a day, so 900 s still counts as evening although it is midnight
    // three days on.
    struct Case {
        double time;
        DayCycle::TimeOfDay quarter;
    } cases[] = {{0.0, DayCycle::TimeOfDay::NIGHT},   {74.0, DayCycle::TimeOfDay::NIGHT},
                 {80.0, DayCycle::TimeOfDay::MORNING}, {160.0, DayCycle::TimeOfDay::MIDDAY},
                 {230.0, DayCycle::TimeOfDay::EVENING}, {900.0, DayCycle::TimeOfDay::EVENING}};
    for (const Case& c : cases) {
        clock->currentTime = c.time;
        // A zero-length tick works out the quarter again without moving the time just set.
        clock->Tick(0.0f);
        EXPECT_EQ(clock->timeOfDay(), c.quarter) << c.time;
    }
}

TEST_F(DayCycleTest, AnOverdueDailyEventFiresAtOnceAndMovesOneDay) {
    std::vector<DayCycleEvent::Context> fired;
    // 05:00 has already passed when the clock starts at 06:00, yet the event is placed on the
    // start date and not on the next day. That makes it 60 minutes late at the first tick.
    clock->AddScheduledDailyEvent([&](const DayCycleEvent::Context& c) { fired.push_back(c); },
                                  TimeSpan::FromHoursMinutes(5, 0));
    clock->Tick(0.02f);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0].minutesOff, 60);
    EXPECT_EQ(fired[0].scheduledDate, CycleAt("2007-06-03 05:00"));
    EXPECT_EQ(fired[0].currentDate, clock->currentDateTime());
    ASSERT_EQ(clock->dailyEvents.size(), 1u);
    EXPECT_EQ(clock->dailyEvents[0]->time, CycleAt("2007-06-04 05:00"));
    clock->Tick(0.02f);
    EXPECT_EQ(fired.size(), 1u);
}

TEST_F(DayCycleTest, OneShotEventsFireOnceRepeatingOnesDaily) {
    int daily = 0, delayed = 0, dated = 0;
    clock->AddScheduledDailyEvent([&](const DayCycleEvent::Context&) { ++daily; }, TimeSpan::FromHoursMinutes(9, 0));
    // Only the hours and minutes of a delay count. The span is 1 day, 2:30 and 42 s, but the event
    // is due at 06:00 + 2:30 = 08:30 on the same day.
    clock->AddDelayedEvent([&](const DayCycleEvent::Context& c) {
        ++delayed;
        EXPECT_EQ(c.scheduledDate, CycleAt("2007-06-03 08:30"));
    }, TimeSpan{TimeSpan::MillisPerDay + TimeSpan::FromHoursMinutes(2, 30).milliseconds + 42 * TimeSpan::MillisPerSecond});
    clock->AddDateEvent([&](const DayCycleEvent::Context&) { ++dated; }, CycleAt("2007-06-04 12:00"));

    Run(300.0f * 3.0f, 0.25f); // three whole days: 06:00 on the 3rd to 06:00 on the 6th
    EXPECT_EQ(daily, 3);
    EXPECT_EQ(delayed, 1);
    EXPECT_EQ(dated, 1);
    // Events of all three kinds share this list; the delayed and dated ones are removed once
    // fired, so only the daily one is left.
    EXPECT_EQ(clock->dailyEvents.size(), 1u);
}

TEST_F(DayCycleTest, DueEventsFireInTheOrderAddedAndNewOnesWaitForTheNextStep) {
    std::vector<std::string> order;
    auto note = [&](const char* what) { return [&order, what](const DayCycleEvent::Context&) { order.push_back(what); }; };
    clock->AddScheduledDailyEvent(note("tax warning"), TimeSpan::FromHoursMinutes(19, 0));
    clock->AddScheduledDailyEvent(note("day begins"), TimeSpan::FromHoursMinutes(9, 0));
    clock->AddScheduledDailyEvent([&](const DayCycleEvent::Context&) {
        order.push_back("day ends");
        // A zero delay makes this event due at once, but it is added while due events are firing
        // and so waits for the next tick.
        clock->AddDelayedEvent(note("added"), TimeSpan{});
    }, TimeSpan::FromHoursMinutes(19, 0));

    // 13 hours at 12.5 s each. A step of 0.25 s adds up without rounding error, so the last tick
    // lands on 19:00 itself.
    Run(162.5f, 0.25f); // 06:00 to 19:00 exactly
    EXPECT_EQ(order, (std::vector<std::string>{"day begins", "tax warning", "day ends"}));
    clock->Tick(0.25f);
    EXPECT_EQ(order.back(), "added");
}

// A daily event fires at most once per tick and then moves one day. On 6 June at 06:00 the one
// from 3 June 09:00 is 4140, then 2700, then 1260 minutes late. Its next time is three hours
// ahead, so the last two ticks fire nothing.
TEST_F(DayCycleTest, AnEventDaysOverdueFiresOnEachStepUntilCaughtUp) {
    std::vector<int> minutesOff;
    clock->AddScheduledDailyEvent([&](const DayCycleEvent::Context& c) { minutesOff.push_back(c.minutesOff); },
                                  TimeSpan::FromHoursMinutes(9, 0));
    clock->currentTime = 75.0 + 3 * 300.0; // 06:00 three days later
    for (int i = 0; i < 5; ++i) clock->Tick(0.0f);
    EXPECT_EQ(minutesOff, (std::vector<int>{3 * 1440 - 180, 2 * 1440 - 180, 1440 - 180}));
    EXPECT_EQ(clock->dailyEvents[0]->time, CycleAt("2007-06-06 09:00"));
}

// The four seconds cut from the first step are dropped, not saved up: the next half second gives
// 76.5.
TEST_F(DayCycleTest, AStepIsCappedAtOneSecond) {
    clock->Tick(5.0f);
    EXPECT_FLOAT_EQ(clock->currentTime, 76.0);
    clock->Tick(0.5f);
    EXPECT_FLOAT_EQ(clock->currentTime, 76.5);
}

TEST_F(DayCycleTest, APausedClockStandsStillAndFiresNothing) {
    int fired = 0;
    // The event is due immediately, so only the pause can hold it back; it must survive the pause
    // and fire at the first tick afterwards.
    clock->AddDelayedEvent([&](const DayCycleEvent::Context&) { ++fired; }, TimeSpan{});
    clock->paused = true;
    Run(10.0f);
    EXPECT_FLOAT_EQ(clock->currentTime, 75.0);
    EXPECT_EQ(fired, 0);
    clock->paused = false;
    clock->Tick(0.02f);
    EXPECT_EQ(fired, 1);
}

// Initialize may be called again and rereads the scene values each time. An unreadable date falls
// back to 3 June 2007, and a day length of zero or less is overwritten with 300 s while the valid
// start date is kept.
TEST_F(DayCycleTest, BadSceneValuesAreLoggedAndDefaultsUsed) {
    LogCapture log;
    clock->sceneStartDate = "3rd of June";
    clock->Initialize();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "3rd of June"));
    EXPECT_EQ(clock->currentDateTime(), CycleAt("2007-06-03 06:00"));

    clock->sceneStartDate = "2010-01-31";
    clock->Initialize();
    EXPECT_EQ(clock->currentDateTime(), CycleAt("2010-01-31 06:00"));

    for (float bad : {0.0f, -60.0f}) {
        // Cleared each round, so the error found below belongs to this value and not to the one
        // before.
        log.Clear();
        clock->secondsPerDay = bad;
        clock->Initialize();
        EXPECT_TRUE(log.Contains(LogLevel::Error, "secondsPerDay")) << bad;
        EXPECT_EQ(clock->secondsPerDay, 300.0f);
        EXPECT_EQ(clock->currentDateTime(), CycleAt("2010-01-31 06:00"));
    }
}

TEST(DayCycle, EventsAddedBeforeTheFirstFrameAreScheduledOnTheStartDate) {
    World::Reset();
    World::SetActiveScene(World::CreateScene("acttest"));
    auto* go = GameObject::Create("Manager");
    auto* clock = go->AddComponent<DayCycle>();
    clock->sceneStartDate = "2011-11-11";
    // The instance is set by the clock's start, not by adding the component or initializing it.
    // Code that runs earlier needs its own pointer to the clock.
    EXPECT_EQ(DayCycle::instance(), nullptr);
    // Adding an event initializes the clock, as a spawner's start would before the clock's own.
    clock->AddScheduledDailyEvent([](const DayCycleEvent::Context&) {}, TimeSpan::FromHoursMinutes(21, 0));
    EXPECT_TRUE(clock->initialized);
    EXPECT_EQ(clock->dailyEvents[0]->time, CycleAt("2011-11-11 21:00"));
    World::RunStarts();
    EXPECT_EQ(DayCycle::instance(), clock);
    EXPECT_EQ(clock->currentDateTime(), CycleAt("2011-11-11 06:00"));
    // Destroying the clock must also clear the instance, or later callers would get a dangling
    // pointer.
    Object::DestroyImmediate(go);
    EXPECT_EQ(DayCycle::instance(), nullptr);
    World::Reset();
}

} // namespace
} // namespace bm
