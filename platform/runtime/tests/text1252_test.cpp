#include "platform/runtime/text1252.h"

#include <gtest/gtest.h>

#include <cstdint>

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

// The characters Windows-1252 holds are those that come back from a round
// trip through its bytes.
TEST(Text1252, TellsWhichCharactersItHolds) {
    for (const char32_t held : {U'a', U'"', U'\u00A0', U'ü', U'Ñ', U'€', U'Ÿ', U'\u2014'}) {
        EXPECT_TRUE(rt::inCp1252(held)) << std::uint32_t(held);
    }
    for (const char32_t foreign : {U'Ł', U'\u0080', U'\u0081', U'\u009D', U'\u0100', U'→', U'\U0001F600'}) {
        EXPECT_FALSE(rt::inCp1252(foreign)) << std::uint32_t(foreign);
    }
}

TEST(Text1252, TellsUtf8FromOtherBytes) {
    for (const char* utf8 : {"", "foto.bmp", "Ñandú á.bmp", "画", "\xF0\x9F\x98\x80"})
        EXPECT_TRUE(rt::isUtf8(utf8)) << utf8;
    for (const char* otra : {"\xD1o\xF1o.bmp", "caf\xE9", "a\xC3", "\xC3(", "\x80", "\xC0\x80"})
        EXPECT_FALSE(rt::isUtf8(otra)) << otra;
}

// Bytes that must come back as they are, the five Windows-1252 leaves
// unassigned among them, do through their C1 controls.
TEST(Text1252, TheExactReadingComesBackByteForByte) {
    const std::string bytes = "\x81\x8D\x8F\x90\x9D\x80\xD1\xC3\x81lbum";
    EXPECT_EQ(rt::fromCp1252Exact(bytes), "\u0081\u008D\u008F\u0090\u009D€ÑÃ\u0081lbum");
    EXPECT_EQ(rt::toCp1252(rt::fromCp1252Exact(bytes)), bytes);
    EXPECT_EQ(rt::fromCp1252(bytes), "?????€ÑÃ?lbum");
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

// The column reader and writer of long lines give what the one-field
// helpers give, on plain lines, on lines with accents and on bytes that are
// not UTF-8 at all (each counts as one character).
TEST(Text1252, ColumnReaderReadsWhatMidCharsReads) {
    const std::string lines[] = {"", "0123456789", "Ñandú 0042-012",
                                 "a\xFF"
                                 "b\xC3",
                                 "ÑÑ€x"};
    for (const std::string& line : lines) {
        const rt::ColumnReader reader(line);
        EXPECT_EQ(reader.charCount(), rt::charCount(line)) << line;
        for (std::size_t column = 0; column <= line.size() + 2; ++column)
            for (std::size_t count = 0; count <= line.size() + 2; ++count)
                EXPECT_EQ(reader.mid(column, count), rt::midChars(line, column, count))
                    << line << " column " << column << " count " << count;
    }
}

TEST(Text1252, ColumnWriterWritesWhatOverwriteAtWrites) {
    const struct {
        std::size_t column;
        const char* value;
        std::size_t width;
    } writes[] = {
        {1, "0042", 4}, {5, "-012", 4}, {9, "123", 2}, {11, "7", 3}, {13, "abc", 3},
        {0, "9", 1},    {20, "1", 1},   {3, "Ñu", 2},  {4, "05", 2}, {14, "€", 1},
    };
    for (const std::string& start : {std::string(14, ' '), std::string("Ñ") + std::string(13, ' ')}) {
        std::string expected = start;
        rt::ColumnWriter writer(start);
        for (const auto& w : writes) {
            const bool fits = rt::overwriteAt(expected, w.column, w.value, w.width);
            EXPECT_EQ(writer.overwriteAt(w.column, w.value, w.width), fits) << w.value;
            EXPECT_EQ(writer.line(), expected) << w.value;
        }
    }
}

}  // namespace
