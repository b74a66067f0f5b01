#include "platform/runtime/format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/runtime/text1252.h"

namespace rt {
namespace {

// The charconv functions ignore the C locale, which Qt sets from the
// user's environment (a Spanish one would print "5,25").
std::string toText(double value, std::chars_format form, int precision) {
    char buf[400];
    const auto result = std::to_chars(buf, buf + sizeof buf, value, form, precision);
    return std::string(buf, result.ptr);
}

// Up to 15 significant digits, the precision the game's numbers carry.
std::string plainNumber(double value) { return value == 0 ? "0" : toText(value, std::chars_format::general, 15); }

// Rounds to `decimals` places, halves away from zero. The scaled value is
// first cut to 15 significant digits so that 1.005 rounds like the decimal
// number it was written as, not like its binary neighbour 1.00499999...
double roundAway(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    const std::string text = toText(value * scale, std::chars_format::general, 15);
    double scaled = 0;
    std::from_chars(text.data(), text.data() + text.size(), scaled);
    return std::round(scaled) / scale;
}

bool isNumericPattern(std::string_view pattern) {
    return std::all_of(pattern.begin(), pattern.end(), [](char c) { return c == '0' || c == '#' || c == '.'; }) &&
           std::count(pattern.begin(), pattern.end(), '.') <= 1;
}

bool isTextPattern(std::string_view pattern) {
    return !pattern.empty() && std::all_of(pattern.begin(), pattern.end(), [](char c) { return c == '@'; });
}

std::string formatDigits(double value, std::string_view pattern) {
    const std::size_t point = pattern.find('.');
    const std::string_view intPart = pattern.substr(0, point);
    const std::string_view fracPart = point == std::string_view::npos ? std::string_view{} : pattern.substr(point + 1);
    const auto minInt = static_cast<std::size_t>(std::count(intPart.begin(), intPart.end(), '0'));
    const auto minFrac = static_cast<std::size_t>(std::count(fracPart.begin(), fracPart.end(), '0'));
    const int maxFrac = static_cast<int>(fracPart.size());

    const double rounded = roundAway(value, maxFrac);
    const std::string digits = toText(std::fabs(rounded), std::chars_format::fixed, maxFrac);
    const std::size_t dot = digits.find('.');
    std::string whole = digits.substr(0, dot);
    std::string frac = dot == std::string::npos ? std::string{} : digits.substr(dot + 1);

    if (whole == "0") whole.clear();  // shown only where the pattern asks for a '0'
    if (whole.size() < minInt) whole.insert(0, minInt - whole.size(), '0');
    while (frac.size() > minFrac && frac.back() == '0') frac.pop_back();

    std::string out = rounded < 0 ? "-" : "";
    out += whole;
    if (point != std::string_view::npos) out += "." + frac;
    return out;
}

}  // namespace

std::string format(double value, std::string_view pattern) {
    if (pattern == "c" || pattern == "C") return formatElapsed(value);
    if (isTextPattern(pattern)) return format(std::string_view(plainNumber(value)), pattern);
    if (!pattern.empty() && isNumericPattern(pattern) && std::fabs(value) < 1e15) return formatDigits(value, pattern);
    return plainNumber(value);
}

std::string format(std::string_view text, std::string_view pattern) {
    std::string out(text);
    if (!isTextPattern(pattern)) return out;
    const std::size_t chars = charCount(text);
    if (chars < pattern.size()) out.insert(0, pattern.size() - chars, ' ');
    return out;
}

std::string formatElapsed(double seconds) {
    if (std::isnan(seconds)) seconds = 0;
    const bool negative = seconds < 0;
    const long long total = std::llround(std::min(std::fabs(seconds), 9.0e15));
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s%lld:%02lld:%02lld", negative && total != 0 ? "-" : "", total / 3600,
                  total / 60 % 60, total % 60);
    return buf;
}

std::string str(double value) {
    const std::string text = plainNumber(value);
    return text.front() == '-' ? text : " " + text;
}

}  // namespace rt
