#pragma once

#include <string>
#include <string_view>

namespace kalmiro {

// Decodes the UTF-8 character at `pos` and moves past it; malformed bytes
// give U+FFFD and move one byte on.
char32_t decodeUtf8(std::string_view text, size_t& pos);

// UTF-8 text as code page 437 bytes; characters without a code page 437
// byte become "?".
std::string utf8ToCp437(std::string_view text);

}  // namespace kalmiro
