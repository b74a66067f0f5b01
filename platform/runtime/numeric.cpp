/*
 * Rounds doubles to integers, halves to even, with saturation, and builds floor, integer division,
 * modulus and checked 16/32-bit narrowing on that rounding. Fixed4 keeps a value times 10,000 in
 * an int64; its multiply forms the exact 128-bit product and rounds back to four decimals, halves
 * to even.
 */
#include "platform/runtime/numeric.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace rt {

long long cint(double value) {
    if (std::isnan(value)) return 0;
    // 2^63 is exactly representable; anything at or beyond it saturates.
    constexpr double kLimit = 9223372036854775808.0;
    // No long long holds 2^63 or more, but exactly -2^63 still fits, so only values below it
    // saturate to the minimum.
    if (value >= kLimit) return std::numeric_limits<long long>::max();
    if (value < -kLimit) return std::numeric_limits<long long>::min();
    // nearbyint follows the default rounding mode, which is to-nearest-even.
    return static_cast<long long>(std::nearbyint(value));
}

int cintInt(double value) {
    return static_cast<int>(
        std::clamp<long long>(cint(value), std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Flooring first leaves cint a whole number: -1.5 floors to -2.
long long intFloor(double value) { return cint(std::floor(value)); }

std::optional<long long> intDiv(double dividend, double divisor) {
    const long long d = cint(divisor);
    if (d == 0) return std::nullopt;
    const long long n = cint(dividend);
    // The minimum divided by -1 would exceed the range of long long.
    if (n == std::numeric_limits<long long>::min() && d == -1) return std::nullopt;
    return n / d;
}

std::optional<long long> vbMod(double dividend, double divisor) {
    const long long d = cint(divisor);
    if (d == 0) return std::nullopt;
    // Any remainder by -1 is 0; returning it directly avoids the minimum % -1, which overflows.
    if (d == -1) return 0;
    return cint(dividend) % d;
}

std::optional<std::int16_t> toInt16(long long value) {
    if (value < std::numeric_limits<std::int16_t>::min() || value > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return static_cast<std::int16_t>(value);
}

std::optional<std::int32_t> toInt32(long long value) {
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

Fixed4 Fixed4::fromDouble(double value) { return Fixed4(cint(value * static_cast<double>(kScale))); }

Fixed4 Fixed4::operator*(Fixed4 other) const {
    const __int128 product = static_cast<__int128>(raw_) * other.raw_;
    __int128 quotient = product / kScale;
    const __int128 rest = product % kScale;  // same sign as the product
    const __int128 twice = (rest < 0 ? -rest : rest) * 2;
    // Ties go to the even quotient: 1.5 x 0.0001 gives product 15000, quotient 1, rest 5000, so
    // twice equals kScale and the odd 1 becomes 2 (0.0002).
    const bool up = twice > kScale || (twice == kScale && quotient % 2 != 0);
    if (up) quotient += product < 0 ? -1 : 1;
    return Fixed4(static_cast<std::int64_t>(quotient));
}

}  // namespace rt
