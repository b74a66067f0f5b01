// Number and text formatting with the patterns the game writes into files
// and read-outs: "0", "00", "0000", "00000000", "00.0000", "#0", "##0",
// "#0.0000", "@@@", "c", and Str's leading blank.
#pragma once

#include <concepts>
#include <string>
#include <string_view>

namespace rt {

// Numeric patterns: '0' a digit always shown, '#' a digit shown only when
// significant, '.' the decimal point (always ".", whatever the locale, so
// that files read the same everywhere). The value is rounded to the
// pattern's decimals, halves away from zero. A negative value gets a "-"
// in front and may come out longer than the pattern.
// "@..." gives the number's plain text right-aligned in as many blanks as
// there are '@'. "c" takes a count of SECONDS and shows the elapsed time as
// h:mm:ss, rounded to the nearest second; hours keep counting past 24
// (90061 -> "25:01:01"). An empty or unknown pattern gives the plain text
// of the number (as str() without its leading blank), and so does a
// number of 1e15 or more with a numeric pattern.
std::string format(double value, std::string_view pattern);

// Integers and booleans; a boolean counts as -1 (true) or 0 (false), so
// format(true, "0") is "-1" and format(false, "0") is "0".
template <std::integral T>
std::string format(T value, std::string_view pattern) {
    if constexpr (std::same_as<T, bool>) return format(value ? -1.0 : 0.0, pattern);
    else return format(static_cast<double>(value), pattern);
}

// Text patterns: "@@@" right-aligns the text, padded on the left with
// blanks to at least as many characters as there are '@'. Any other
// pattern returns the text unchanged. Lengths count characters (UTF-8).
std::string format(std::string_view text, std::string_view pattern);

// Elapsed time h:mm:ss of a count of seconds, rounded to the nearest
// second; hours are not wrapped into days.
std::string formatElapsed(double seconds);

// The number in decimal with one leading blank in the place of the sign
// when it is not negative (str(5) = " 5", str(-5) = "-5"). Up to 15
// significant digits, trailing zeros of a fraction left out.
std::string str(double value);

}  // namespace rt
