// Text in Windows-1252 on disk (one byte, one character, so fixed columns
// stay fixed) and UTF-8 in memory, plus character-counted column helpers.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

// UTF-8 to Windows-1252; characters with no Windows-1252 form (and
// malformed bytes) become "?". The C1 controls U+0081, U+008D, U+008F,
// U+0090 and U+009D become the five bytes Windows-1252 leaves unassigned, as
// Windows itself has them.
std::string toCp1252(std::string_view utf8);
// Windows-1252 to UTF-8; the five unassigned bytes become "?".
std::string fromCp1252(std::string_view bytes);
// The same for bytes that must come back as they are through toCp1252: the
// five unassigned bytes become those C1 controls.
std::string fromCp1252Exact(std::string_view bytes);
// Whether Windows-1252 holds the character: toCp1252 gives it a byte that
// fromCp1252 reads back as the same character (not so the C1 controls of
// the five unassigned bytes).
bool inCp1252(char32_t cp);
// Whether `bytes` are well-formed UTF-8 throughout.
bool isUtf8(std::string_view bytes);

// Number of characters (code points) of UTF-8 text.
std::size_t charCount(std::string_view utf8);

// Up to `count` characters from 1-based character `column` (as Mid$);
// empty when column is beyond the text.
std::string midChars(std::string_view utf8, std::size_t column, std::size_t count);

// Text cut or padded with blanks on the right to exactly `width` characters.
std::string fixedField(std::string_view utf8, std::size_t width);

// Overwrites the characters of `line` from 1-based `column` with at most
// `width` characters of `value` (the rest of the field keeps what the line
// had, e.g. blanks). Nothing beyond the end of the line is written.
// Returns false when the value was longer than the field and got cut, so
// that writers can refuse a value that does not fit instead.
bool overwriteAt(std::string& line, std::size_t column, std::string_view value, std::size_t width);

// The fields of one long fixed-column line (a saved game's pieces or moves,
// thousands of columns), read by column with the results of midChars and
// charCount. Each character's byte place is found once, so every field
// costs its width, not its distance from the line's start; a line of
// one-byte characters needs no table at all. The text must outlive the
// reader.
class ColumnReader {
public:
    explicit ColumnReader(std::string_view utf8);
    std::size_t charCount() const { return starts_.empty() ? text_.size() : starts_.size() - 1; }
    // As midChars(text, column, count).
    std::string_view mid(std::size_t column, std::size_t count) const;

private:
    std::string_view text_;
    // Byte place of every character and of the end; empty while every
    // character is one byte.
    std::vector<std::size_t> starts_;
};

// Writes the fields of a fixed-column line with the results of overwriteAt.
// While the line and the values are plain ASCII (the numbers of a saved
// game) columns are bytes and each field costs its width; any other value
// is written through overwriteAt.
class ColumnWriter {
public:
    explicit ColumnWriter(std::string line);
    // As overwriteAt(line, column, value, width).
    bool overwriteAt(std::size_t column, std::string_view value, std::size_t width);
    const std::string& line() const { return line_; }

private:
    std::string line_;
    bool ascii_;
};

}  // namespace rt
