/*
 * Tests the runtime's random generator and clock: draws lie in [0, 1) and repeat after the same
 * seed, randomInt gives 1 to n, and ScopedRandom and ScopedClock install a replacement only for
 * their scope. waitPast is checked against clocks that move only when read or slept, including
 * across the 32-bit wrap.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/runtime/clock.h"
#include "platform/runtime/random.h"

namespace {

TEST(Random, DrawsStayInRange) {
    rt::LcgRandom generator;
    for (int i = 0; i < 1000; ++i) {
        const float r = generator.next();
        ASSERT_GE(r, 0.0f);
        ASSERT_LT(r, 1.0f);
    }
}

TEST(Random, ReseedingRepeatsTheSequence) {
    rt::LcgRandom a;
    rt::LcgRandom b;
    a.randomize(41234.5);
    b.randomize(41234.5);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(a.next(), b.next());
}

TEST(Random, RandomIntDrawsOneToN) {
    // The expected values are the integer part of r × 6 plus one: 0 gives 1, 0.5 gives 3 + 1 = 4,
    // and the float just below 1 gives 6.
    rt::ScopedRandom fixed(std::make_unique<rt::SequenceRandom>(std::vector<float>{0.0f, 0.5f, 0.99999994f}));
    EXPECT_EQ(rt::randomInt(6), 1);
    EXPECT_EQ(rt::randomInt(6), 4);
    EXPECT_EQ(rt::randomInt(6), 6);
    EXPECT_EQ(rt::randomInt(1), 1);  // the sequence starts again
}

TEST(Random, EveryValueOfNIsReached) {
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) seen.insert(rt::randomInt(5));
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5}));
}

TEST(Clock, FakeClockReplacesTheSystemOne) {
    {
        // 0xFFFFFFF6 is ten short of 2^32, so with a step of 10 the second reading wraps to 0 and
        // elapsedMs still gives 10.
        rt::ScopedClock scoped(std::make_unique<rt::FakeClock>(0xFFFFFFF6u, 10));
        const std::uint32_t start = rt::timeGetTime();
        const std::uint32_t later = rt::timeGetTime();
        EXPECT_EQ(later, 0u);  // wrapped
        EXPECT_EQ(rt::elapsedMs(start, later), 10u);
        // After the reading at 0 the clock stands at 10, so advancing 100 makes the next reading
        // 110.
        static_cast<rt::FakeClock&>(scoped.get()).advance(100);
        EXPECT_EQ(rt::timeGetTime(), 110u);
    }
    // Leaving the scope puts the system clock back.
    EXPECT_NE(dynamic_cast<rt::SystemClock*>(&rt::installedClock()), nullptr);
}

// A clock that counts its readings and sleeps, moving on only when slept.
class SleepingClock : public rt::Clock {
public:
    std::uint32_t milliseconds() override {
        ++readings;
        return now;
    }
    void sleep(std::uint32_t ms) override {
        sleeps.push_back(ms);
        now += ms;
    }
    // Sixteen milliseconds short of the wrap, so the 1500 ms case crosses it.
    std::uint32_t now = 0xFFFFFFF0u;  // the wait crosses the 32-bit wrap
    int readings = 0;
    std::vector<std::uint32_t> sleeps;
};

TEST(Clock, WaitPastSleepsOnceToTheFirstReadingPastItsLength) {
    const struct {
        std::int64_t ms;
        std::uint32_t elapsed;
        int readings;
        std::vector<std::uint32_t> sleeps;
    } cases[] = {
        {1500, 1501, 2, {1501}}, {0, 1, 2, {1}}, {-1, 0, 1, {}},  // already past
    };
    // The cases expect one reading, a single sleep for the whole remainder and a second reading
    // one past the length; a negative length is already past at the first reading and sleeps not
    // at all.
    for (const auto& c : cases) {
        rt::ScopedClock scoped(std::make_unique<SleepingClock>());
        auto& clock = static_cast<SleepingClock&>(scoped.get());
        const std::uint32_t start = clock.now;
        rt::waitPast(start, c.ms);
        EXPECT_EQ(rt::elapsedMs(start, clock.now), c.elapsed) << c.ms;
        EXPECT_EQ(clock.readings, c.readings) << c.ms;
        EXPECT_EQ(clock.sleeps, c.sleeps) << c.ms;
    }
}

// A still fake clock is moved on by the wait itself, which ends.
TEST(Clock, WaitsOnTheFakeClockEndWithoutRealTime) {
    rt::ScopedClock scoped(std::make_unique<rt::FakeClock>(500));
    // Ending at 60501 puts the clock one millisecond past the 60000 asked, as with the sleeping
    // clock.
    rt::waitPast(500, 60000);
    EXPECT_EQ(rt::timeGetTime(), 60501u);
}

TEST(Clock, TimeOfDayIsWithinADay) {
    // The bound leaves one second beyond the 86400 of a day.
    const double s = rt::secondsSinceMidnight();
    EXPECT_GE(s, 0.0);
    EXPECT_LT(s, 86401.0);
}

}  // namespace
