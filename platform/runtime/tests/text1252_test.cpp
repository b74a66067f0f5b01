#include "platform/runtime/text1252.h"

#include <gtest/gtest.h>

namespace {

TEST(Text1252, RoundTripOneBytePerCharacter) {
    const struct {
        const char* utf8;
        const char* bytes;
    } cases[] = {
        {"Ñ", "\xD1"}, {"á", "\xE1"}, {"ñ", "\xF1"}, {"€", "\x80"}, {"Año 2024", "A\xF1o 2024"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rt::toCp1252(c.utf8), c.bytes) << c.utf8;
        EXPECT_EQ(rt::fromCp1252(c.bytes), c.utf8) << c.utf8;
    }
}

TEST(Text1252, UnmappableCharactersBecomeQuestionMarks) {
    EXPECT_EQ(rt::toCp1252("a→b"), "a?b");
    EXPECT_EQ(rt::toCp1252("\xFF"), "?");    // not UTF-8 at all
    EXPECT_EQ(rt::toCp1252("\xC3"), "?");    // cut sequence
    EXPECT_EQ(rt::fromCp1252("\x81"), "?");  // unassigned byte
}

TEST(Text1252, CharacterCountedColumns) {
    EXPECT_EQ(rt::charCount("Ñandú"), 5u);
    EXPECT_EQ(rt::midChars("ABCDEFGHIJKLMNÑOPQ", 15, 1), "Ñ");
    EXPECT_EQ(rt::midChars("ÑaÑ", 2, 5), "aÑ");
    EXPECT_EQ(rt::midChars("abc", 7, 2), "");
    EXPECT_EQ(rt::fixedField("MiNombre", 9), "MiNombre ");
    EXPECT_EQ(rt::fixedField("Muñequitos", 9), "Muñequito");
}

TEST(Text1252, OverwriteKeepsColumnsAndReportsACut) {
    std::string line(12, ' ');
    EXPECT_TRUE(rt::overwriteAt(line, 1, "Ñoño", 9));
    EXPECT_TRUE(rt::overwriteAt(line, 10, "05", 2));
    EXPECT_EQ(line, "Ñoño     05 ");
    EXPECT_EQ(rt::charCount(line), 12u);
    EXPECT_FALSE(rt::overwriteAt(line, 10, "123", 2));  // cut to the field
    EXPECT_EQ(line, "Ñoño     12 ");
    EXPECT_TRUE(rt::overwriteAt(line, 12, "ab", 2));  // stops at the end of the line
    EXPECT_EQ(line, "Ñoño     12a");
}

}  // namespace
