/*
 * Builds TnfVariants from C++ values, converts them, and compares them. Text variants own a
 * malloc'd, NUL-ended copy that clear frees. Every numeric conversion goes through asNumber, which
 * reads the number payloads and parses text, while toText is the path to text. A copy duplicates
 * the text, and a move or adopt zeroes its source so that only one owner frees it.
 */
#include "variant.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace activex {

namespace {
// malloc, not new, because clear releases the buffer with std::free. The added NUL lets C callers
// read the data, while the stored length keeps any embedded NULs.
char* copyText(std::string_view s) {
    char* data = static_cast<char*>(std::malloc(s.size() + 1));
    std::memcpy(data, s.data(), s.size());
    data[s.size()] = '\0';
    return data;
}

// strtod needs a NUL-ended string, hence the copy. Trailing spaces are allowed; empty text, no
// digits, other trailing characters or an infinite or NaN result give nullopt. For example, "12 "
// gives 12 and "doce" gives nullopt.
std::optional<double> parseNumber(std::string_view s) {
    std::string text(s);
    char* end = nullptr;
    double d = std::strtod(text.c_str(), &end);
    while (end && *end == ' ') ++end;
    if (text.empty() || end == text.c_str() || *end != '\0' || !std::isfinite(d)) return std::nullopt;
    return d;
}

std::optional<double> asNumber(const TnfVariant& v) {
    switch (v.type) {
    case TNF_VT_I2: return v.v.i2;
    case TNF_VT_I4: return v.v.i4;
    case TNF_VT_R4: return v.v.r4;
    // True counts as -1, so numeric reads of a boolean give -1 or 0.
    case TNF_VT_BOOL: return v.v.boolean ? -1.0 : 0.0;
    case TNF_VT_BSTR: return parseNumber(std::string_view(v.v.text.data, v.v.text.length));
    default: return std::nullopt;
    }
}

using Payload = decltype(TnfVariant::v);

// A value of the given type that holds one payload member, the rest zero.
template <class T>
Variant scalar(int32_t type, T Payload::*member, T value) {
    // Zero-initialised, so byref and the rest of the payload are zero.
    TnfVariant raw{};
    raw.type = type;
    raw.v.*member = value;
    return Variant::adopt(raw);
}

// Rounds to the nearest integer, halves to the even neighbour; nullopt
// outside the 16-bit range.
std::optional<int16_t> roundToInt16(double value) {
    double r = std::nearbyint(value);  // the default rounding mode is to nearest-even
    // The negated test also turns a NaN (possible in an R4 payload) into nullopt.
    if (!(r >= -32768.0 && r <= 32767.0)) return std::nullopt;
    return static_cast<int16_t>(r);
}
}  // namespace

// Text gets its own buffer so each variant frees only its own. Other types, object and picture
// pointers included, are copied as they are.
Variant::Variant(const Variant& other) : raw_(other.raw_) {
    if (raw_.type == TNF_VT_BSTR)
        raw_.v.text.data = copyText(std::string_view(other.raw_.v.text.data, other.raw_.v.text.length));
}

// The source is left EMPTY, so its destructor frees nothing.
Variant::Variant(Variant&& other) noexcept : raw_(other.raw_) { other.raw_ = TnfVariant{}; }

// The parameter is already a copy or a move; after the swap it holds the old value and frees it on
// return.
Variant& Variant::operator=(Variant other) noexcept {
    std::swap(raw_, other.raw_);
    return *this;
}

Variant::~Variant() { clear(); }

void Variant::clear() {
    if (raw_.type == TNF_VT_BSTR) std::free(raw_.v.text.data);
    // Resetting to EMPTY makes a second clear free nothing.
    raw_ = TnfVariant{};
}

Variant Variant::i2(int16_t value) { return scalar(TNF_VT_I2, &Payload::i2, value); }

Variant Variant::i4(int32_t value) { return scalar(TNF_VT_I4, &Payload::i4, value); }

Variant Variant::r4(float value) { return scalar(TNF_VT_R4, &Payload::r4, value); }

Variant Variant::boolean(bool value) { return scalar(TNF_VT_BOOL, &Payload::boolean, int16_t(value ? -1 : 0)); }

Variant Variant::text(std::string_view value) {
    Variant v;
    v.raw_.type = TNF_VT_BSTR;
    v.raw_.v.text.data = copyText(value);
    v.raw_.v.text.length = static_cast<int32_t>(value.size());
    return v;
}

Variant Variant::object(TnfDispatch* value) { return scalar(TNF_VT_OBJECT, &Payload::object, value); }

Variant Variant::picture(const TnfPicture* value) { return scalar(TNF_VT_PICTURE, &Payload::picture, value); }

Variant Variant::adopt(TnfVariant& raw) {
    Variant v;
    v.raw_ = raw;
    // The caller's raw variant is zeroed, so cleaning it up later cannot free the text this
    // variant now owns.
    raw = TnfVariant{};
    return v;
}

Variant Variant::copyOf(const TnfVariant& raw) {
    if (raw.type != TNF_VT_BSTR) {
        Variant v;
        v.raw_ = raw;
        // The copy holds the value itself, so the by-reference flag is dropped.
        v.raw_.byref = 0;
        return v;
    }
    return text(std::string_view(raw.v.text.data, raw.v.text.length));
}

std::optional<int16_t> Variant::toInt16() const {
    auto d = asNumber(raw_);
    return d ? roundToInt16(*d) : std::nullopt;
}

std::optional<int32_t> Variant::toInt32() const {
    auto d = asNumber(raw_);
    if (!d) return std::nullopt;
    // Same rounding as toInt16, ties to even, with 32-bit bounds.
    double r = std::nearbyint(*d);
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) return std::nullopt;
    return static_cast<int32_t>(r);
}

std::optional<float> Variant::toSingle() const {
    auto d = asNumber(raw_);
    return d ? std::optional<float>(static_cast<float>(*d)) : std::nullopt;
}

std::optional<bool> Variant::toBool() const {
    if (raw_.type == TNF_VT_BSTR) {
        std::string_view s(raw_.v.text.data, raw_.v.text.length);
        // Only these four spellings are words. Any other text is parsed as a number, and a nonzero
        // number is true: "2" gives true, "0" gives false.
        if (s == "True" || s == "true") return true;
        if (s == "False" || s == "false") return false;
    }
    auto d = asNumber(raw_);
    return d ? std::optional<bool>(*d != 0) : std::nullopt;
}

std::optional<std::string> Variant::toText() const {
    switch (raw_.type) {
    case TNF_VT_BSTR: return std::string(raw_.v.text.data, raw_.v.text.length);
    case TNF_VT_BOOL: return raw_.v.boolean ? "True" : "False";
    case TNF_VT_I2: return std::to_string(raw_.v.i2);
    case TNF_VT_I4: return std::to_string(raw_.v.i4);
    case TNF_VT_R4: {
        char buf[32];
        // Seven significant digits: 100 prints as "100", 2.5 as "2.5".
        std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(raw_.v.r4));
        return std::string(buf);
    }
    default: return std::nullopt;
    }
}

std::optional<Variant> Variant::convertedTo(int32_t type) const {
    auto wrap = [](auto value, auto make) -> std::optional<Variant> {
        if (!value) return std::nullopt;
        return make(*value);
    };
    switch (type) {
    case TNF_VT_I2: return wrap(toInt16(), &Variant::i2);
    case TNF_VT_I4: return wrap(toInt32(), &Variant::i4);
    case TNF_VT_R4: return wrap(toSingle(), &Variant::r4);
    case TNF_VT_BOOL: return wrap(toBool(), &Variant::boolean);
    case TNF_VT_BSTR: {
        auto t = toText();
        if (!t) return std::nullopt;
        return Variant::text(*t);
    }
    // Object, picture and empty values convert only to their own type, as a copy.
    default: return type == raw_.type ? std::optional<Variant>(*this) : std::nullopt;
    }
}

bool Variant::operator==(const Variant& other) const {
    // A text equals only a text with the same characters. Numbers compare by value across types,
    // so I2 1 equals R4 1.0 and True equals I4 -1. Anything else needs the same type and the same
    // object field.
    if (raw_.type == TNF_VT_BSTR || other.raw_.type == TNF_VT_BSTR) {
        if (raw_.type != other.raw_.type) return false;
        return toText() == other.toText();
    }
    auto a = asNumber(raw_);
    auto b = asNumber(other.raw_);
    if (a && b) return *a == *b;
    return raw_.type == other.raw_.type && raw_.v.object == other.raw_.v.object;
}

}  // namespace activex
