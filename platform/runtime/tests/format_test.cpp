/*
 * Tests rt::format, which pads and rounds a value to fit a pattern, along with str and
 * overwriteAt. In number patterns, 0 forces a digit and # adds one only when needed. A result
 * longer than its pattern is never cut. "@" right-aligns text by characters. "c" gives
 * hours:minutes:seconds with the hours never wrapping. The decimal point never follows the locale.
 */
#include "platform/runtime/format.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>

#include "platform/runtime/text1252.h"

namespace {

// With "#0.0000", 0.1 gives "0.1000": the # drops the tens digit and the 0 keeps the units. With
// "0.00", 1.005 rounds up to 1.01, as the decimal 1.005 would, not as its nearest double.
TEST(Format, NumericPatterns) {
    const struct {
        double value;
        const char* pattern;
        const char* text;
    } cases[] = {
        {0x800000, "00000000", "08388608"},
        {42, "0000", "0042"},
        {50, "000", "050"},
        {21, "00", "21"},
        {7, "0", "7"},
        {5.25, "00.0000", "05.2500"},
        {99.9, "00.0000", "99.9000"},
        {94.75, "00.0000", "94.7500"},
        {100, "00.0000", "100.0000"},  // longer than the pattern, never cut
        {0.1, "#0.0000", "0.1000"},
        {7, "##0", "7"},
        {120, "##0", "120"},
        {0, "##0", "0"},
        {0, "#0", "0"},
        {1234, "###0", "1234"},
        {2.5, "##0", "3"},  // halves away from zero
        {-2.5, "##0", "-3"},
        {1.005, "0.00", "1.01"},  // the decimal number, not its binary neighbour
        {-5, "00", "-05"},
        {123456, "000000", "123456"},
    };
    for (const auto& c : cases) EXPECT_EQ(rt::format(c.value, c.pattern), c.text) << c.value << " with " << c.pattern;
}

TEST(Format, IntegersAndBooleans) {
    EXPECT_EQ(rt::format(std::int16_t{21}, "00"), "21");
    EXPECT_EQ(rt::format(16777215, "00000000"), "16777215");
    // A true Boolean formats as -1, its integer value.
    EXPECT_EQ(rt::format(true, "0"), "-1");
    EXPECT_EQ(rt::format(false, "0"), "0");
}

// The Spanish locale writes a comma for the decimal point. The checks run under it when it is
// installed. The saved locale is restored before any skip, so later tests see the old one.
TEST(Format, DecimalPointIgnoresTheLocale) {
    const char* previous = std::setlocale(LC_ALL, nullptr);
    const std::string saved = previous ? previous : "C";
    const bool spanish = std::setlocale(LC_ALL, "es_ES.UTF-8") != nullptr;
    EXPECT_EQ(rt::format(5.25, "00.0000"), "05.2500");
    EXPECT_EQ(rt::str(0.5), " 0.5");
    std::setlocale(LC_ALL, saved.c_str());
    if (!spanish) GTEST_SKIP() << "es_ES.UTF-8 locale not installed";
}

TEST(Format, TextIsRightAlignedInAtSigns) {
    EXPECT_EQ(rt::format("5", "@@@"), "  5");
    EXPECT_EQ(rt::format(800, "@@@"), "800");
    EXPECT_EQ(rt::format(1024, "@@@"), "1024");
    // "ñ" is two bytes in UTF-8, so counting bytes would pad it with one blank, not two.
    EXPECT_EQ(rt::format(std::string("ñ"), "@@@"), "  ñ");  // counts characters, not bytes
}

// Seconds round to nearest, so 12.5 gives 13 and 12.4 gives 12. At 86400 seconds the count reads
// 24 hours rather than going back to 0.
TEST(Format, ElapsedTimeKeepsCountingHours) {
    const struct {
        double seconds;
        const char* text;
    } cases[] = {
        {0, "0:00:00"},      {1, "0:00:01"},      {65, "0:01:05"},   {3599, "0:59:59"}, {86399, "23:59:59"},
        {86400, "24:00:00"}, {90061, "25:01:01"}, {12.5, "0:00:13"}, {12.4, "0:00:12"},
    };
    for (const auto& c : cases) EXPECT_EQ(rt::format(c.seconds, "c"), c.text) << c.seconds;
    EXPECT_EQ(rt::formatElapsed(65), "0:01:05");
}

// A blank stands where a minus sign would go, so nonnegative values gain one leading space.
TEST(Format, StrLeavesRoomForTheSign) {
    EXPECT_EQ(rt::str(320), " 320");
    EXPECT_EQ(rt::str(0), " 0");
    EXPECT_EQ(rt::str(-20), "-20");
    EXPECT_EQ(rt::str(5.25), " 5.25");
}

// Positions count from 1. "21" lands at indexes 0 and 1, "0" at 2 with index 3 left blank, "050"
// at 4 to 6, and "-1" at 7 and 8.
TEST(Format, BooleanFieldsOverwriteAFixedColumn) {
    std::string line(9, ' ');
    rt::overwriteAt(line, 1, rt::format(21, "00"), 2);
    rt::overwriteAt(line, 3, rt::format(false, "0"), 2);
    rt::overwriteAt(line, 5, rt::format(50, "000"), 3);
    rt::overwriteAt(line, 8, rt::format(true, "0"), 2);
    EXPECT_EQ(line, "210 050-1");
}

}  // namespace
