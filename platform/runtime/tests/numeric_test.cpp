/*
 * Tests the rt numeric helpers: rounding to the nearest integer with exact halves going to the
 * even one, conversions that saturate at the integer limits and give 0 for NaN, floor, integer
 * division and modulo that round both operands first and give an empty result for a zero divisor,
 * narrowing that gives an empty result on overflow, and a four-decimal fixed-point type that
 * rounds after every product.
 */
#include "platform/runtime/numeric.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// The cases 8.53 and 2.4999 show that only exact halves go to the even neighbour, and -0.5 goes to
// 0, not -1.
TEST(Numeric, CintRoundsHalvesToEven) {
    const struct {
        double in;
        long long out;
    } cases[] = {
        {53.5, 54}, {52.5, 52}, {8.53, 9},  {0.5, 0},    {1.5, 2},   {2.5, 2},
        {-0.5, 0},  {-1.5, -2}, {-2.5, -2}, {2.4999, 2}, {-7.6, -8}, {535.0 / 10, 54},
    };
    for (const auto& c : cases) EXPECT_EQ(rt::cint(c.in), c.out) << c.in;
}

TEST(Numeric, CintIsTotal) {
    EXPECT_EQ(rt::cint(std::nan("")), 0);
    EXPECT_EQ(rt::cint(1e300), std::numeric_limits<long long>::max());
    EXPECT_EQ(rt::cint(-1e300), std::numeric_limits<long long>::min());
    EXPECT_EQ(rt::cintInt(52.5), 52);
    EXPECT_EQ(rt::cintInt(1e12), std::numeric_limits<int>::max());
    EXPECT_EQ(rt::cintInt(-1e12), std::numeric_limits<int>::min());
}

TEST(Numeric, IntFloorRoundsDownAlsoForNegatives) {
    EXPECT_EQ(rt::intFloor(2.9), 2);
    EXPECT_EQ(rt::intFloor(-1.5), -2);
    EXPECT_EQ(rt::intFloor(-2.0), -2);
}

TEST(Numeric, IntDivRoundsOperandsThenTruncates) {
    const struct {
        double a, b;
        long long q;
    } cases[] = {
        {7, 2, 3}, {-7, 2, -3}, {7.5, 2, 4}, {6.5, 2, 3}, {10, 2.5, 5}, {10, 3.5, 2}, {-9, -4, 2},
    };
    for (const auto& c : cases) EXPECT_EQ(rt::intDiv(c.a, c.b), c.q) << c.a << " \\ " << c.b;
    EXPECT_FALSE(rt::intDiv(5, 0.4));  // the divisor rounds to 0
}

TEST(Numeric, ModKeepsTheSignOfTheDividend) {
    EXPECT_EQ(rt::vbMod(7, 3), 1);
    EXPECT_EQ(rt::vbMod(-7, 3), -1);
    EXPECT_EQ(rt::vbMod(7, -3), 1);
    EXPECT_EQ(rt::vbMod(7.5, 3), 2);  // 8 mod 3
    EXPECT_FALSE(rt::vbMod(1, 0));
}

TEST(Numeric, NarrowingReportsOverflow) {
    EXPECT_EQ(rt::toInt16(32767), 32767);
    EXPECT_EQ(rt::toInt16(-32768), -32768);
    EXPECT_FALSE(rt::toInt16(32768));
    // 23 × 1425 is 32775, eight past the largest 16-bit value.
    EXPECT_FALSE(rt::toInt16(23LL * 1425));  // a line of 1425 entries of 23 characters
    EXPECT_EQ(rt::toInt32(2147483647LL), 2147483647);
    EXPECT_FALSE(rt::toInt32(2147483648LL));
}

// The timing factor: B^1.5 to four decimals, squared and rounded again
// below speed 50.
rt::Fixed4 delayFactor(int speed) {
    // Speed 0 gives b = 2, and 2^1.5 rounds to 2.8284, whose square 7.99984656 rounds to 7.9998,
    // raw 79998.
    const double b = (100 - speed) / 50.0;
    rt::Fixed4 f = rt::Fixed4::fromDouble(std::pow(b, 1.5));
    // Only speeds below 50 give f above 1; speed 50 gives exactly 1, raw 10000.
    if (f > rt::Fixed4::fromInt(1)) f = f * f;
    return f;
}

TEST(Numeric, FixedPointRoundsAtEachStep) {
    const struct {
        int speed;
        std::int64_t raw;
    } cases[] = {
        {0, 79998},  {10, 58322}, {20, 40962}, {25, 33749}, {30, 27440}, {40, 17279}, {45, 13310},
        {49, 10611}, {50, 10000}, {51, 9702},  {60, 7155},  {75, 3536},  {90, 894},   {100, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(delayFactor(c.speed).raw(), c.raw) << "speed " << c.speed;
}

TEST(Numeric, FixedPointProducts) {
    const rt::Fixed4 f = rt::Fixed4::fromDouble(1.8371);
    EXPECT_EQ((f * f).raw(), 33749);                // 3.37493641
    EXPECT_EQ((delayFactor(0) * 6).raw(), 479988);  // 47.9988 ms, exact
    // Exact halves of the last digit go to the even neighbour.
    const rt::Fixed4 half = rt::Fixed4::fromDouble(0.5);
    // Raw 5 times 0.5 lands on 2.5 units of the last digit, which goes to 2; raw 15 lands on 7.5,
    // which goes to 8.
    EXPECT_EQ((rt::Fixed4::fromDouble(0.0005) * half).raw(), 2);  // 0.00025
    EXPECT_EQ((rt::Fixed4::fromDouble(0.0015) * half).raw(), 8);  // 0.00075
    EXPECT_EQ((rt::Fixed4::fromDouble(-0.0015) * half).raw(), -8);
}

}  // namespace
