// An owning C++ view of TnfVariant: builds values, converts them the way late
// binding does (16-bit integers rounded halves-to-even, True = -1) and frees
// the text a callee returned.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "abi.h"

namespace activex {

class Variant {
public:
    Variant() = default;
    Variant(const Variant& other);
    Variant(Variant&& other) noexcept;
    Variant& operator=(Variant other) noexcept;
    ~Variant();

    static Variant i2(int16_t value);
    static Variant i4(int32_t value);
    static Variant r4(float value);
    static Variant boolean(bool value);
    static Variant text(std::string_view value);
    static Variant object(TnfDispatch* value);
    static Variant picture(const TnfPicture* value);
    // Takes over a variant filled by a callee (its text included).
    static Variant adopt(TnfVariant& raw);
    // A copy of a variant that stays the caller's (its text is copied).
    static Variant copyOf(const TnfVariant& raw);
    // Hands the value over to a raw variant the caller will own.
    void moveTo(TnfVariant& out) {
        out = raw_;
        raw_ = TnfVariant{};
    }

    int32_t type() const { return raw_.type; }
    bool isEmpty() const { return raw_.type == TNF_VT_EMPTY; }
    Variant& byRef(bool on = true) {
        raw_.byref = on ? 1 : 0;
        return *this;
    }

    // Conversions; nullopt when the value has no such form (a text that is
    // not a number, a number out of the 16-bit range).
    std::optional<int16_t> toInt16() const;
    std::optional<int32_t> toInt32() const;
    std::optional<float> toSingle() const;
    std::optional<bool> toBool() const;
    std::optional<std::string> toText() const;
    // The same value as a variant of another type; nullopt as above.
    std::optional<Variant> convertedTo(int32_t type) const;
    bool operator==(const Variant& other) const;

    TnfVariant& raw() { return raw_; }
    const TnfVariant& raw() const { return raw_; }

private:
    void clear();
    TnfVariant raw_{};
};

}  // namespace activex
