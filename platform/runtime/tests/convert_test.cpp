/*
 * Tests the runtime's text conversions. The strict converters toInteger, toLong, toBoolean and
 * toSingle return an empty optional unless the whole text, blanks aside, is one number in range.
 * val reads the longest leading number and gives 0 when there is none. trim and the no-case
 * comparisons are tested last. Each table case prints its text when it fails.
 */
#include "platform/runtime/convert.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Halves go to the even integer ("2.5" gives 2, "3.5" gives 4), exponents are read, and the range
// is that of int16_t: 32767 passes, 32768 does not.
TEST(Convert, StrictIntegerNeedsANumber) {
    const struct {
        const char* text;
        std::optional<std::int16_t> value;
    } cases[] = {
        {"21", 21},
        {" 050 ", 50},
        {"-1", -1},
        {"0 ", 0},
        {"  7", 7},
        {"+3", 3},
        {"2.5", 2},
        {"3.5", 4},
        {"1e3", 1000},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"ab", std::nullopt},
        {"2a", std::nullopt},
        {"-", std::nullopt},
        {".", std::nullopt},
        {"1 2", std::nullopt},
        {"32767", 32767},
        {"32768", std::nullopt},
        {"-32769", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(rt::toInteger(c.text), c.value) << '"' << c.text << '"';
}

TEST(Convert, StrictLongBooleanAndSingle) {
    EXPECT_EQ(rt::toLong("08388608"), 8388608);
    EXPECT_EQ(rt::toLong("99999999"), 99999999);
    EXPECT_FALSE(rt::toLong("3000000000"));
    // Any nonzero number is true, so -1 and 5 alike; blanks alone give no value.
    EXPECT_EQ(rt::toBoolean("-1"), true);
    EXPECT_EQ(rt::toBoolean("0 "), false);
    EXPECT_EQ(rt::toBoolean("5"), true);
    EXPECT_FALSE(rt::toBoolean("  "));
    EXPECT_EQ(rt::toSingle("05.2500"), 5.25f);
    EXPECT_EQ(rt::toSingle("05,2500"), 5.25f);  // files written with a comma still read
    EXPECT_FALSE(rt::toSingle("5.2.5"));
    EXPECT_FALSE(rt::toSingle("1e40"));  // beyond single precision
}

// A comma ends the number here ("7,5" gives 7), a bare "1e" keeps its 1, and a blank after the
// sign leaves no number, so 0.
TEST(Convert, LeadingNumberNeverFails) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"0042", 42}, {"  12ab", 12}, {"", 0},      {"abc", 0}, {" 5", 5},  {"-3.25x", -3.25},
        {"7,5", 7},   {".5", 0.5},    {"1e2", 100}, {"1e", 1},  {"- 4", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(rt::val(c.text), c.value) << '"' << c.text << '"';
}

TEST(Convert, TrimRemovesBlanksAtBothEnds) {
    EXPECT_EQ(rt::trim("  Mi Nombre  "), "Mi Nombre");
    EXPECT_EQ(rt::trim("     "), "");
    EXPECT_EQ(rt::trim(""), "");
}

TEST(Convert, CompareIgnoresCaseOfLatinLetters) {
    EXPECT_TRUE(rt::equalsNoCase("TnF2133.ini", "TNF2133.INI"));
    EXPECT_TRUE(rt::equalsNoCase("Ñandú", "ñANDÚ"));
    EXPECT_FALSE(rt::equalsNoCase("a", "á"));
    EXPECT_FALSE(rt::equalsNoCase("abc", "abcd"));
    EXPECT_LT(rt::compareNoCase("abc", "ABD"), 0);
    EXPECT_GT(rt::compareNoCase("b", "A"), 0);
    // Only case is folded, so "a" and "á" differ; a shorter text that is a prefix sorts first.
    EXPECT_LT(rt::compareNoCase("ab", "AB "), 0);
}

}  // namespace
