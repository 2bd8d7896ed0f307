#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kalmiro {

// Texts of the program are code page 437 bytes. These map them to Unicode for
// the host (window titles, clipboard, snap texts) and back for typed input.

// The Unicode code point the byte shows as (0x00 maps to U+0000, the control
// range 0x01..0x1F and 0x7F to their graphic symbols). Never fails.
char32_t cp437ToUnicode(uint8_t byte);

// The bytes of `text` as UTF-8. Never fails.
std::string cp437ToUtf8(std::string_view text);

// The code page 437 byte that shows `code`, or 0 when there is none. A few
// look-alikes map too (Greek small beta to 0xE1, micro and mu to 0xE6, the
// n-ary sum to 0xE4, the ohm sign to 0xEA).
uint8_t unicodeToCp437(char32_t code);

}  // namespace kalmiro
