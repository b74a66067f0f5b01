/*
 * Converts text between UTF-8 in memory and Windows-1252 bytes, and finds character columns in
 * UTF-8 text. Every routine walks the text with utf8::next, so a byte that starts no well-formed
 * sequence counts as one character of its own and becomes '?' on conversion. kHigh maps bytes
 * 0x80..0x9F both ways, every other byte being the code point of its value. ColumnReader indexes
 * character starts once for many reads, and ColumnWriter writes by bytes until a non-ASCII value
 * sends it through overwriteAt for good.
 */
#include "platform/runtime/text1252.h"

#include <algorithm>
#include <array>

#include "utf8.h"

namespace rt {
namespace utf8 {

// pos must be below text.size(); every caller loops while it is.
char32_t next(std::string_view text, std::size_t& pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    const std::size_t extra = lead >= 0xF5 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 ? 1 : 0;
    // A sequence needs bytes up to pos + extra, so a lone 0xC3 at the end has pos + extra equal to
    // the size and is cut.
    if (extra == 0 || pos + extra >= text.size()) {
        ++pos;
        return kInvalidBase + lead;
    }
    // The lead keeps 5, 4 or 3 payload bits for one, two or three continuation bytes.
    char32_t cp = lead & (0x3F >> extra);
    for (std::size_t k = 1; k <= extra; ++k) {
        const auto byte = static_cast<unsigned char>(text[pos + k]);
        // Only the lead is consumed, so the byte that broke the sequence is decoded afresh on the
        // next call.
        if ((byte & 0xC0) != 0x80) {
            ++pos;
            return kInvalidBase + lead;
        }
        cp = (cp << 6) | (byte & 0x3F);
    }
    pos += extra + 1;
    return cp;
}

void append(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace utf8

namespace {

// Bytes 0x80..0x9F of Windows-1252; 0 marks the five unassigned ones. The
// other bytes are the Latin-1 code points of the same value.
constexpr std::array<char32_t, 32> kHigh = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                            0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

bool unassigned(char32_t cp) { return cp >= 0x80 && cp < 0xA0 && kHigh[cp - 0x80] == 0; }

char toByte(char32_t cp) {
    // The five unassigned C1 controls map to the byte of their own value, which is how
    // fromCp1252Exact text comes back byte for byte.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF) || unassigned(cp)) return static_cast<char>(cp);
    // Entries of 0 can never match here, since code points below 0x80 returned above; invalid
    // markers beyond Unicode find nothing and become '?'.
    const auto it = std::find(kHigh.begin(), kHigh.end(), cp);
    if (it != kHigh.end()) return static_cast<char>(0x80 + (it - kHigh.begin()));
    return '?';
}

bool isAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Byte offset of the 0-based character `index` (the size when beyond).
std::size_t offsetOf(std::string_view utf8, std::size_t index) {
    std::size_t pos = 0;
    for (std::size_t i = 0; i < index && pos < utf8.size(); ++i) utf8::next(utf8, pos);
    return pos;
}

}  // namespace

std::string toCp1252(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) out += toByte(utf8::next(text, pos));
    return out;
}

namespace {

std::string fromBytes(std::string_view bytes, bool exact) {
    std::string out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        // exact keeps the byte as the C1 control of the same value, which toByte turns back into
        // that byte.
        if (unassigned(b)) utf8::append(out, exact ? char32_t(b) : U'?');
        else utf8::append(out, b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : b);
    }
    return out;
}

}  // namespace

std::string fromCp1252(std::string_view bytes) { return fromBytes(bytes, false); }

std::string fromCp1252Exact(std::string_view bytes) { return fromBytes(bytes, true); }

bool inCp1252(char32_t cp) {
    // Unlike toByte, this counts the five C1 controls as not held, since fromCp1252 reads their
    // bytes as '?'.
    return cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF) || std::find(kHigh.begin(), kHigh.end(), cp) != kHigh.end();
}

bool isUtf8(std::string_view bytes) {
    for (std::size_t pos = 0; pos < bytes.size();)
        if (utf8::next(bytes, pos) >= utf8::kInvalidBase) return false;
    return true;
}

std::size_t charCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size(); ++count) utf8::next(text, pos);
    return count;
}

std::string midChars(std::string_view text, std::size_t column, std::size_t count) {
    // Column 0 reads as column 1. For "ÑaÑ" from column 2 the rest starts at byte 2, and five
    // characters take all three remaining bytes, giving "aÑ".
    if (column == 0) column = 1;
    const std::size_t begin = offsetOf(text, column - 1);
    const std::string_view rest = text.substr(begin);
    return std::string(rest.substr(0, offsetOf(rest, count)));
}

std::string fixedField(std::string_view text, std::size_t width) {
    std::string out = midChars(text, 1, width);
    // midChars returns at most width characters, so the subtraction cannot wrap.
    out.append(width - charCount(out), ' ');
    return out;
}

bool overwriteAt(std::string& line, std::size_t column, std::string_view value, std::size_t width) {
    const std::size_t valueChars = charCount(value);
    // Column 0 writes nothing but still reports whether the value would fit.
    if (column == 0) return valueChars <= width;
    const std::size_t begin = offsetOf(line, column - 1);
    const std::size_t room = charCount(std::string_view(line).substr(begin));
    // n characters of the line give way to n characters of the value, so the line keeps its
    // character count even when their byte lengths differ; at column 12 of a 12-character line
    // only the first of "ab" is written, yet the result is true.
    const std::size_t n = std::min({width, valueChars, room});
    const std::size_t replaced = offsetOf(std::string_view(line).substr(begin), n);
    line.replace(begin, replaced, value.substr(0, offsetOf(value, n)));
    return valueChars <= width;
}

ColumnReader::ColumnReader(std::string_view text) : text_(text) {
    if (isAscii(text)) return;
    starts_.reserve(text.size() + 1);
    for (std::size_t pos = 0; pos < text.size();) {
        starts_.push_back(pos);
        utf8::next(text, pos);
    }
    starts_.push_back(text.size());
}

std::string_view ColumnReader::mid(std::size_t column, std::size_t count) const {
    const std::size_t chars = charCount();
    // first and last are clamped to the character count, so starts_[last] is at most the end
    // entry.
    const std::size_t first = std::min(column == 0 ? 0 : column - 1, chars);
    const std::size_t last = first + std::min(count, chars - first);
    if (starts_.empty()) return text_.substr(first, last - first);
    return text_.substr(starts_[first], starts_[last] - starts_[first]);
}

// line_ is declared before ascii_, so it is already moved in when isAscii reads it.
ColumnWriter::ColumnWriter(std::string line) : line_(std::move(line)), ascii_(isAscii(line_)) {}

bool ColumnWriter::overwriteAt(std::size_t column, std::string_view value, std::size_t width) {
    if (!ascii_ || !isAscii(value)) {
        const bool fits = rt::overwriteAt(line_, column, value, width);
        // Once a non-ASCII value is written, the byte path is never taken again.
        ascii_ = ascii_ && isAscii(value);
        return fits;
    }
    // Column 0 or a column past the end writes nothing, as overwriteAt does.
    if (column > 0 && column <= line_.size()) {
        const std::size_t n = std::min({width, value.size(), line_.size() - (column - 1)});
        line_.replace(column - 1, n, value.substr(0, n));
    }
    return value.size() <= width;
}

}  // namespace rt
