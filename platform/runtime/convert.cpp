/*
 * Every strict conversion goes through strictNumber, which skips leading blanks, scans one number
 * with "," also accepted as the decimal point, and rejects trailing text and infinite values; each
 * caller then narrows the double to its own type. val accepts only "." as the decimal point, also
 * skips line breaks, and turns any failure into 0. scanNumber copies the characters it accepts
 * into a plain form that from_chars can parse. compareNoCase walks both UTF-8 texts one code point
 * at a time, folding capitals before comparing.
 */
#include "platform/runtime/convert.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/runtime/numeric.h"
#include "utf8.h"

namespace rt {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isBlank(char c) { return c == ' ' || c == '\t'; }

struct Scanned {
    double value;
    std::size_t end;  // index just past the number
};

// Reads a decimal number starting at `pos`: sign, digits, decimal part,
// exponent. `commaToo` also takes "," as the decimal point. Empty when no
// digit is found. Parsed with from_chars, which ignores the C locale.
std::optional<Scanned> scanNumber(std::string_view text, std::size_t pos, bool commaToo) {
    // normal is the number rewritten for from_chars, which takes no "+" and no ","; for example
    // "+1,5e2" becomes "1.5e2".
    std::string normal;
    std::size_t i = pos;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-') normal += '-';
        ++i;
    }
    std::size_t digits = 0;
    for (; i < text.size() && isDigit(text[i]); ++i, ++digits) normal += text[i];
    if (i < text.size() && (text[i] == '.' || (commaToo && text[i] == ','))) {
        normal += '.';
        for (++i; i < text.size() && isDigit(text[i]); ++i, ++digits) normal += text[i];
    }
    // digits counts the digits on both sides of the point, so ".5" and "5." are numbers, while "."
    // or "-" on their own are not.
    if (digits == 0) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        std::string exponent = "e";
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) exponent += text[j++];
        const std::size_t first = j;
        for (; j < text.size() && isDigit(text[j]); ++j) exponent += text[j];
        if (j > first) {  // a bare "e" is not part of the number
            normal += exponent;
            i = j;
        }
    }
    double value = 0;
    const auto result = std::from_chars(normal.data(), normal.data() + normal.size(), value);
    if (result.ec == std::errc::result_out_of_range)
        value = normal.find("e-") != std::string::npos ? 0.0 : std::numeric_limits<double>::infinity();
    // The replacement values above carry no sign, so the minus is applied again here; "-1e999"
    // gives negative infinity. Results that parsed normally are already negative and are left
    // alone.
    if (normal.front() == '-' && value > 0) value = -value;
    return Scanned{value, i};
}

// The whole text, blanks around allowed, must be one number.
std::optional<double> strictNumber(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size() && isBlank(text[start])) ++start;
    const auto scanned = scanNumber(text, start, true);
    if (!scanned) return std::nullopt;
    // Anything other than blanks after the number fails, so "12abc" and "1 2" are both empty.
    for (std::size_t i = scanned->end; i < text.size(); ++i)
        if (!isBlank(text[i])) return std::nullopt;
    // An exponent overflow turns into infinity above, and it is refused here so that the narrowing
    // callers never receive it.
    if (!std::isfinite(scanned->value)) return std::nullopt;
    return scanned->value;
}

// Lower case of ASCII and Latin-1 capitals (À..Þ without ×).
char32_t foldCase(char32_t c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 0x20;
    return c;
}

}  // namespace

std::optional<std::int16_t> toInteger(std::string_view text) {
    const auto value = strictNumber(text);
    return value ? toInt16(cint(*value)) : std::nullopt;
}

std::optional<std::int32_t> toLong(std::string_view text) {
    const auto value = strictNumber(text);
    return value ? toInt32(cint(*value)) : std::nullopt;
}

std::optional<bool> toBoolean(std::string_view text) {
    const auto value = strictNumber(text);
    if (!value) return std::nullopt;
    return *value != 0;
}

std::optional<float> toSingle(std::string_view text) {
    const auto value = strictNumber(text);
    // A finite value beyond the largest float, such as "1e39", is refused instead of turning into
    // infinity in the cast.
    if (!value || std::fabs(*value) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(*value);
}

double val(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size() && (isBlank(text[start]) || text[start] == '\n' || text[start] == '\r')) ++start;
    const auto scanned = scanNumber(text, start, false);
    // "abc", "" and "1e999" all give 0.
    if (!scanned || !std::isfinite(scanned->value)) return 0;
    return scanned->value;
}

std::string_view trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    // Only spaces are removed, not tabs. Because some non-space character was found,
    // find_last_not_of also finds one, so the length is at least 1.
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

int compareNoCase(std::string_view a, std::string_view b) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        const char32_t ca = foldCase(utf8::next(a, i));
        const char32_t cb = foldCase(utf8::next(b, j));
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    // When one text is a case-folded prefix of the other, the longer one sorts after it; for
    // example "abc" against "AB" gives 1.
    if (i < a.size()) return 1;
    return j < b.size() ? -1 : 0;
}

bool equalsNoCase(std::string_view a, std::string_view b) { return compareNoCase(a, b) == 0; }

}  // namespace rt
