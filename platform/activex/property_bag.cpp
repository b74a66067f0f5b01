/*
 * Keeps a control's properties as an ordered list of text pairs and hands them to control
 * libraries through a TnfPropertyBag. That struct's read and write entries forward to read and
 * write on this same bag. write stores a value's text form, and read converts that text back to
 * the type of the default the caller passes.
 */
#include "property_bag.h"

#include <QString>

namespace activex {

namespace {
// Case folding goes through QString, so non-ASCII letters in keys match as well.
std::string upper(const std::string& s) { return QString::fromStdString(s).toUpper().toStdString(); }

std::string escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '\\') out += "\\\\";
        else if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else out += c;
    }
    return out;
}

std::string unescape(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        // A backslash at the very end is kept as it is. Before any character other than n or r, a
        // backslash yields that character, so a doubled backslash gives one.
        if (s[i] != '\\' || i + 1 == s.size()) {
            out += s[i];
            continue;
        }
        char c = s[++i];
        out += c == 'n' ? '\n' : c == 'r' ? '\r' : c;
    }
    return out;
}

int32_t bagRead(void* self, const char* name, TnfVariant* value) {
    auto* bag = static_cast<PropertyBag*>(self);
    // The value the control passes in is the default. The result, whether stored or default, is
    // moved back into the same slot.
    Variant fallback = Variant::adopt(*value);
    bool ok = true;
    bag->read(name, fallback, &ok).moveTo(*value);
    return ok ? TNF_OK : TNF_E_TYPEMISMATCH;
}

int32_t bagWrite(void* self, const char* name, const TnfVariant* value, const TnfVariant* defaultValue) {
    auto* bag = static_cast<PropertyBag*>(self);
    bag->write(name, Variant::copyOf(*value), Variant::copyOf(*defaultValue));
    return TNF_OK;
}
}  // namespace

PropertyBag PropertyBag::fromText(const std::string& text) {
    PropertyBag bag;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        size_t eq = line.find('=');
        if (eq == std::string::npos || eq == 0) continue;
        bag.entries_.emplace_back(line.substr(0, eq), unescape(line.substr(eq + 1)));
    }
    return bag;
}

std::string PropertyBag::toText() const {
    std::string out;
    for (const auto& [key, value] : entries_) out += key + "=" + escape(value) + "\n";
    return out;
}

void PropertyBag::write(const std::string& key, const Variant& value, const Variant& defaultValue) {
    if (value == defaultValue) return;
    entries_.emplace_back(key, value.toText().value_or(std::string()));
}

Variant PropertyBag::read(const std::string& key, const Variant& defaultValue, bool* ok) {
    if (ok) *ok = true;
    const std::string wanted = upper(key);
    size_t& cursor = cursors_[wanted];
    size_t seen = 0;
    for (const auto& [k, text] : entries_) {
        // Skips matches already consumed. With three PLista lines and cursor 1, the first line is
        // passed over, the second is returned, and the cursor becomes 2 even if the conversion
        // then fails.
        if (upper(k) != wanted || seen++ < cursor) continue;
        ++cursor;
        if (auto v = Variant::text(text).convertedTo(defaultValue.type())) return *v;
        if (ok) *ok = false;
        return defaultValue;
    }
    return defaultValue;
}

const TnfPropertyBag* PropertyBag::abi() {
    abi_ = TnfPropertyBag{this, &bagRead, &bagWrite};
    return &abi_;
}

}  // namespace activex
