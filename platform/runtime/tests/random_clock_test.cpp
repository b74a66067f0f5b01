#include <gtest/gtest.h>

#include <set>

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
        rt::ScopedClock scoped(std::make_unique<rt::FakeClock>(0xFFFFFFF6u, 10));
        const std::uint32_t start = rt::timeGetTime();
        const std::uint32_t later = rt::timeGetTime();
        EXPECT_EQ(later, 0u);  // wrapped
        EXPECT_EQ(rt::elapsedMs(start, later), 10u);
        static_cast<rt::FakeClock&>(scoped.get()).advance(100);
        EXPECT_EQ(rt::timeGetTime(), 110u);
    }
    EXPECT_NE(dynamic_cast<rt::SystemClock*>(&rt::installedClock()), nullptr);
}

TEST(Clock, TimeOfDayIsWithinADay) {
    const double s = rt::secondsSinceMidnight();
    EXPECT_GE(s, 0.0);
    EXPECT_LT(s, 86401.0);
}

}  // namespace
