// A control's stored property set: an ordered list of key=value lines, in
// which a key may repeat (the selector stores "PLista" ten times). Reading a
// key again yields its next stored value; an absent one reads as the default.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "abi.h"
#include "variant.h"

namespace activex {

class PropertyBag {
public:
    // Parses the text form (one "key=value" a line, "\\", "\n" and "\r"
    // escaped); lines without "=" are skipped.
    static PropertyBag fromText(const std::string& text);
    std::string toText() const;

    // Stores value unless it equals defaultValue.
    void write(const std::string& key, const Variant& value, const Variant& defaultValue);
    // The next stored value of key converted to the default's type, or the
    // default when there is none left. ok is false when a stored value has no
    // such form (the default is returned then).
    Variant read(const std::string& key, const Variant& defaultValue, bool* ok = nullptr);
    // Starts every key's reading again from its first value.
    void rewind() { cursors_.clear(); }

    const std::vector<std::pair<std::string, std::string>>& entries() const { return entries_; }

    // The C view handed to a control library; valid while this bag lives.
    const TnfPropertyBag* abi();

private:
    std::vector<std::pair<std::string, std::string>> entries_;
    std::map<std::string, size_t> cursors_;  // key in upper case -> values already read
    TnfPropertyBag abi_{};
};

}  // namespace activex
