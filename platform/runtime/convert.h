// Reading numbers out of text: strict conversions that fail when the text
// holds no number, the leading-number rule that never fails, and the small
// string helpers of fixed-column files (trim, case-insensitive compare).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rt {

// Strict conversions. The text must be one number, blanks around it
// allowed: optional sign, digits, optional decimal part with "." or ",",
// optional exponent. Fractions are rounded half-even for the integer
// kinds. Empty when there is no number, something else follows it, or the
// value does not fit the type (overflow).
std::optional<std::int16_t> toInteger(std::string_view text);
std::optional<std::int32_t> toLong(std::string_view text);
// Any non-zero number is true, zero is false.
std::optional<bool> toBoolean(std::string_view text);
std::optional<float> toSingle(std::string_view text);

// Leading-number rule: the number at the start of the text after blanks,
// read as far as it forms a number ("." as decimal point); 0 when the text
// does not begin with one. Never fails.
double val(std::string_view text);

// Blanks (spaces) removed at both ends.
std::string_view trim(std::string_view text);

// Compare ignoring letter case for ASCII and the Latin-1 letters
// (á/Á, ñ/Ñ ...) of UTF-8 text. Result <0, 0, >0 as with strcmp.
int compareNoCase(std::string_view a, std::string_view b);
bool equalsNoCase(std::string_view a, std::string_view b);

}  // namespace rt
