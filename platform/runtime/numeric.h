// Numeric rules of the game's arithmetic: rounding halves to even, floor as
// Int, integer division and modulus on rounded operands, checked narrowing to
// 16/32 bits, and a four-decimal fixed-point number for timing factors.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>

namespace rt {

// Nearest integer, halves to the even neighbour (53.5 -> 54, 52.5 -> 52).
// NaN gives 0; values beyond the range of long long saturate.
long long cint(double value);
// The same, held to the range of int: for pixel coordinates and sizes.
int cintInt(double value);

// Integer part rounded down, also for negatives (Int(-1.5) = -2).
long long intFloor(double value);

// Integer division: both operands rounded half-even, then the quotient
// truncated toward zero. Empty when the rounded divisor is 0.
std::optional<long long> intDiv(double dividend, double divisor);

// Remainder of the rounded operands, with the sign of the dividend.
// Empty when the rounded divisor is 0.
std::optional<long long> vbMod(double dividend, double divisor);

// Checked narrowing; empty when the value does not fit (an overflow).
std::optional<std::int16_t> toInt16(long long value);
std::optional<std::int32_t> toInt32(long long value);

// A number held with exactly four decimals (an int64 scaled by 10,000).
// Every product is rounded back to four decimals, halves to even, so that
// rounding happens at the same steps as in the timing formulas.
class Fixed4 {
public:
    static constexpr std::int64_t kScale = 10000;

    constexpr Fixed4() = default;
    // Rounded half-even to four decimals.
    static Fixed4 fromDouble(double value);
    static constexpr Fixed4 fromInt(long long value) { return Fixed4(value * kScale); }

    constexpr std::int64_t raw() const { return raw_; }
    double toDouble() const { return static_cast<double>(raw_) / kScale; }

    // Product rounded half-even to four decimals.
    Fixed4 operator*(Fixed4 other) const;
    // Product by an integer: exact.
    constexpr Fixed4 operator*(long long factor) const { return Fixed4(raw_ * factor); }
    constexpr Fixed4 operator+(Fixed4 other) const { return Fixed4(raw_ + other.raw_); }
    constexpr Fixed4 operator-(Fixed4 other) const { return Fixed4(raw_ - other.raw_); }
    constexpr auto operator<=>(const Fixed4&) const = default;

private:
    constexpr explicit Fixed4(std::int64_t raw) : raw_(raw) {}
    std::int64_t raw_ = 0;
};

}  // namespace rt
