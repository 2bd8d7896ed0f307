#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/frontend.h"

namespace kalmiro {

// One step of a key script: a key, or a snapshot request {snap NAME} when
// `snap` is not empty. A key is `ahead` when it was typed while the program
// was still busy, so a computation that looks for a waiting key sees it.
struct ScriptStep {
  KeyEvent key;
  std::string snap;
  bool ahead = false;
};

// Parses a key script: plain text is typed as it stands (UTF-8 characters are
// typed as their code page 437 codes), {Name} types another key, {ahead}
// marks the key after it as typed ahead. Raises kalmiro::UsageError
// naming the first unknown {Name}, a character without a code page 437 code,
// an unclosed "{", a snap name that is not a plain file name or an {ahead}
// that no key follows.
std::vector<ScriptStep> parseKeyScript(std::string_view script);

// The key code of a {Name} without braces, or 0 when there is none.
KeyEvent namedKey(std::string_view name);

}  // namespace kalmiro
