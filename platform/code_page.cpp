/*
 * Maps between code page 437 bytes and Unicode through the font table kCp437, which gives the code
 * point each byte shows. UTF-8 is encoded by hand. The reverse lookup scans the table before a
 * short list of look-alikes.
 */
#include "platform/code_page.h"

#include <array>
#include <utility>

#include "platform/font.h"

namespace kalmiro {

namespace {

// Takes one to four bytes by code point range; for example U+2500 is below 0x10000 and gives the
// three bytes E2 94 80.
void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

constexpr std::array<std::pair<char32_t, uint8_t>, 4> kLookAlikes{{
    {0x03B2, 0xE1},  // Greek beta shares the sharp s glyph
    {0x03BC, 0xE6},  // Greek mu shares the micro sign
    {0x2211, 0xE4},  // n-ary sum shows as capital sigma
    {0x2126, 0xEA},  // ohm sign shows as capital omega
}};

}  // namespace

char32_t cp437ToUnicode(uint8_t byte) {
  return font_data::kCp437[byte];
}

std::string cp437ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) appendUtf8(out, cp437ToUnicode(static_cast<uint8_t>(c)));
  return out;
}

uint8_t unicodeToCp437(char32_t code) {
  // Printable ASCII maps to itself without a table scan.
  if (code >= 0x20 && code < 0x7F) return static_cast<uint8_t>(code);
  // The scan starts at byte 1, so a returned 0 always means that no byte matched.
  for (int b = 1; b < 256; ++b)
    if (font_data::kCp437[b] == code) return static_cast<uint8_t>(b);
  // Look-alikes are tried only after the table has no exact match.
  for (const auto& [unicode, byte] : kLookAlikes)
    if (unicode == code) return byte;
  return 0;
}

}  // namespace kalmiro
