#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/frontend.h"

namespace kalmiro {

// The longest key script taken, from --keys or a keys file: far more keys
// than any test or demonstration types, and small enough that reading and
// holding it costs little.
inline constexpr size_t kKeyScriptMaxBytes = size_t{1} << 20;

// One step of a key script: a key, or a snapshot request {snap NAME} when
// `snap` is not negative (the index of NAME in KeyScript::snapNames). A key
// is `ahead` when it was typed while the program was still busy, so a
// computation that looks for a waiting key sees it. Steps are small: a
// script holds one per character typed.
struct ScriptStep {
  KeyEvent key;
  int snap = -1;
  bool ahead = false;
};

// A parsed key script: its steps in order and the names of its snaps.
struct KeyScript {
  std::vector<ScriptStep> steps;
  std::vector<std::string> snapNames;
};

// Parses a key script: plain text is typed as it stands (UTF-8 characters are
// typed as their code page 437 codes), {Name} types another key, {ahead}
// marks the key after it as typed ahead. Raises kalmiro::UsageError for a
// script longer than kKeyScriptMaxBytes, and naming the first unknown {Name},
// a character without a code page 437 code, an unclosed "{", a snap name that
// is not a plain file name or an {ahead} that no key follows.
KeyScript parseKeyScript(std::string_view script);

// Reads a key script from the file `path`: a regular file, or a pipe or
// device such as /dev/stdin, read until its end. Raises kalmiro::UsageError
// when it cannot be read or holds more than kKeyScriptMaxBytes; a regular
// file that is too long is refused before it is read, anything else as soon
// as the cap is passed.
std::string readKeyScriptFile(const std::string& path);

// The key code of a {Name} without braces, or 0 when there is none.
KeyEvent namedKey(std::string_view name);

}  // namespace kalmiro
