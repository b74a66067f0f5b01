// Internal to the runtime: decoding and encoding single UTF-8 code points.
#pragma once

#include <string>
#include <string_view>

namespace rt::utf8 {

// The code point at `pos`, advancing `pos` past it. A byte b that does not
// start a well-formed sequence comes back as kInvalidBase + b (beyond
// Unicode, so it never equals a real character) and advances by one.
inline constexpr char32_t kInvalidBase = 0x110000;
char32_t next(std::string_view text, std::size_t& pos);

void append(std::string& out, char32_t cp);

}  // namespace rt::utf8
