#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/frontend.h"

namespace kalmiro {

// A snapshot request inside a key script: {snap NAME}.
struct SnapRequest {
  std::string name;
};

using ScriptStep = std::variant<KeyEvent, SnapRequest>;

// Parses a key script: plain text is typed as it stands (UTF-8 characters are
// typed as their code page 437 codes), {Name} types another key. Raises
// kalmiro::Error (number 2) naming the first unknown {Name}, a character
// without a code page 437 code, an unclosed "{" or a snap name that is not a
// plain file name.
std::vector<ScriptStep> parseKeyScript(std::string_view script);

// The key code of a {Name} without braces, or 0 when there is none.
KeyEvent namedKey(std::string_view name);

}  // namespace kalmiro
