/*
 * Decodes UTF-8 one character at a time and maps each character to one code page 437 byte.
 * Malformed input is absorbed a byte at a time.
 */
#include "platform/utf8.h"

#include "platform/code_page.h"

namespace kalmiro {

char32_t decodeUtf8(std::string_view text, size_t& pos) {
  auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char lead = byte(pos);
  int length = lead < 0x80         ? 1
               : (lead >> 5) == 6  ? 2
               : (lead >> 4) == 14 ? 3
               : (lead >> 3) == 30 ? 4
                                   : 0;
  // A truncated sequence also costs one byte, so the bytes after a bad lead byte are decoded
  // afresh.
  if (length == 0 || pos + length > text.size()) {
    ++pos;
    return 0xFFFD;
  }
  // The lead byte keeps its low 7 - length bits: 0x1F for two bytes, 0x0F for three, 0x07 for
  // four.
  char32_t value = length == 1 ? lead : lead & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    if ((byte(pos + i) & 0xC0) != 0x80) {
      ++pos;
      return 0xFFFD;
    }
    value = (value << 6) | (byte(pos + i) & 0x3F);
  }
  pos += length;
  return value;
}

std::string utf8ToCp437(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  size_t pos = 0;
  while (pos < text.size()) {
    char32_t code = decodeUtf8(text, pos);
    uint8_t byte = code < 0x80 ? static_cast<uint8_t>(code) : unicodeToCp437(code);
    // A 0 from either branch comes out as "?", a NUL byte included.
    out += static_cast<char>(byte != 0 ? byte : '?');
  }
  return out;
}

}  // namespace kalmiro
