/*
 * Turns key script text into a list of steps, and reads such text from a file under a size cap.
 * parseKeyScript walks the text once: braces hold a key name, {ahead} or {snap NAME}, and any
 * other UTF-8 character types its code page 437 code. A pending {ahead} flag is attached to the
 * next key typed and then cleared. Key names are resolved by namedKey, which tries the table, then
 * Ctrl or Alt with a lowercase letter, then function keys.
 */
#include "platform/key_script.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "platform/code_page.h"
#include "platform/error.h"
#include "platform/file_io.h"
#include "platform/keys.h"
#include "platform/utf8.h"

namespace kalmiro {

namespace {

struct NamedKey {
  std::string_view name;
  int code;
  bool shift;
};

// Names match exactly and case matters. "Space" and "S-Space" give the same code and differ only
// in the shift flag.
constexpr std::array kNamedKeys = {
    NamedKey{"Enter", keys::kEnter, false},       NamedKey{"Esc", keys::kEsc, false},
    NamedKey{"Tab", keys::kTab, false},           NamedKey{"S-Tab", keys::kShiftTab, true},
    NamedKey{"BS", keys::kBackspace, false},      NamedKey{"Up", keys::kUp, false},
    NamedKey{"Down", keys::kDown, false},         NamedKey{"Left", keys::kLeft, false},
    NamedKey{"Right", keys::kRight, false},       NamedKey{"Home", keys::kHome, false},
    NamedKey{"End", keys::kEnd, false},           NamedKey{"PgUp", keys::kPgUp, false},
    NamedKey{"PgDn", keys::kPgDn, false},         NamedKey{"Ins", keys::kInsert, false},
    NamedKey{"Del", keys::kDelete, false},        NamedKey{"C-Left", keys::kCtrlLeft, false},
    NamedKey{"C-Right", keys::kCtrlRight, false}, NamedKey{"C-Home", keys::kCtrlHome, false},
    NamedKey{"C-End", keys::kCtrlEnd, false},     NamedKey{"C-PgUp", keys::kCtrlPgUp, false},
    NamedKey{"C-PgDn", keys::kCtrlPgDn, false},   NamedKey{"C-Up", keys::kCtrlUp, false},
    NamedKey{"C-Down", keys::kCtrlDown, false},   NamedKey{"C-Ins", keys::kCtrlInsert, false},
    NamedKey{"C-Del", keys::kCtrlDelete, false},  NamedKey{"S-Space", keys::kSpace, true},
    NamedKey{"C-BS", keys::kDeleteChar, false},   NamedKey{"A-BS", keys::kAltBackspace, false},
    NamedKey{"C-Tab", keys::kCtrlTab, false},     NamedKey{"A-Tab", keys::kAltTab, false},
    NamedKey{"C-Enter", keys::kCtrlEnter, false}, NamedKey{"C-PrtSc", keys::kCtrlPrtSc, false},
    NamedKey{"Space", keys::kSpace, false},
};

// "F1".."F10" with an optional "S-", "C-" or "A-" prefix.
KeyEvent functionKey(std::string_view name) {
  int base = keys::kF1;
  bool shift = false;
  // A prefix counts only when something follows it. "S-F3" uses base kShiftF1 (340) and gives 342
  // with shift set.
  if (name.size() > 2 && name[1] == '-') {
    switch (name[0]) {
      case 'S':
        base = keys::kShiftF1;
        shift = true;
        break;
      case 'C':
        base = keys::kCtrlF1;
        break;
      case 'A':
        base = keys::kAltF1;
        break;
      default:
        // An empty KeyEvent has code 0, which callers read as an unknown name.
        return {};
    }
    name.remove_prefix(2);
  }
  if (name.size() < 2 || name[0] != 'F') return {};
  int number = 0;
  for (char c : name.substr(1)) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return {};
    number = number * 10 + (c - '0');
    // Stopping as soon as the number passes 10 rejects "F11" or "F999999" before it can overflow.
    // "F01" still gives F1.
    if (number > 10) return {};
  }
  // Rejects "F0" and "F00".
  if (number < 1) return {};
  return {base + number - 1, shift};
}

bool plainFileName(std::string_view name) {
  // A snap name is joined to the snap directory, so refusing separators and dot names keeps every
  // snap file inside that directory.
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name)
    if (c == '/' || c == '\\' || c == '\0') return false;
  return true;
}

}  // namespace

KeyEvent namedKey(std::string_view name) {
  for (const auto& key : kNamedKeys)
    if (key.name == name) return {key.code, key.shift};
  // Only lowercase letters are taken here. "C-A" falls through to functionKey, which rejects it.
  if (name.size() == 3 && name[1] == '-' && name[2] >= 'a' && name[2] <= 'z') {
    if (name[0] == 'C') return {keys::ctrl(name[2]), false};
    if (name[0] == 'A') return {keys::altLetter(name[2]), false};
  }
  return functionKey(name);
}

KeyScript parseKeyScript(std::string_view script) {
  if (script.size() > kKeyScriptMaxBytes)
    throw UsageError("Key script: longer than " + std::to_string(kKeyScriptMaxBytes) +
                     " bytes (1 MiB)");
  KeyScript parsed;
  // At most one step for each character: a bound, and no copying as it grows.
  parsed.steps.reserve(script.size());
  std::vector<ScriptStep>& steps = parsed.steps;
  bool ahead = false;  // the next key was typed ahead
  auto typeKey = [&](KeyEvent key) {
    steps.push_back({key, -1, ahead});
    ahead = false;
  };
  auto noKeyAfterAhead = [] { return UsageError("Key script: no key follows {ahead}"); };
  size_t pos = 0;
  while (pos < script.size()) {
    if (script[pos] == '{') {
      // This test comes before the search for '}', so "{{" never opens a name.
      if (pos + 1 < script.size() && script[pos + 1] == '{') {  // "{{" types "{"
        typeKey({'{', false});
        pos += 2;
        continue;
      }
      // Names cannot nest: the first '}' closes the name, and "{snap }" leaves an empty file name
      // that plainFileName refuses.
      size_t close = script.find('}', pos);
      if (close == std::string_view::npos)
        throw UsageError("Key script: unclosed \"{\" at position " + std::to_string(pos + 1));
      std::string_view name = script.substr(pos + 1, close - pos - 1);
      pos = close + 1;
      if (name == "ahead") {
        if (ahead) throw noKeyAfterAhead();
        ahead = true;
        continue;
      }
      if (name.substr(0, 5) == "snap ") {
        std::string_view file = name.substr(5);
        if (!plainFileName(file))
          throw UsageError("Key script: snap name \"" + std::string(file) +
                           "\" is not a file name");
        // A snap between {ahead} and its key is refused, because the ahead mark belongs to a key.
        if (ahead) throw noKeyAfterAhead();
        // The index is taken before the name is appended, so it equals the name's position in
        // snapNames.
        steps.push_back({KeyEvent{}, static_cast<int>(parsed.snapNames.size())});
        parsed.snapNames.emplace_back(file);
        continue;
      }
      KeyEvent key = namedKey(name);
      if (key.code == 0) throw UsageError("Key script: unknown key {" + std::string(name) + "}");
      typeKey(key);
      continue;
    }
    // `start` keeps the first byte of the character so the error can quote it, because decodeUtf8
    // moves `pos` past it.
    size_t start = pos;
    char32_t ch = decodeUtf8(script, pos);
    if (ch == '\n' || ch == '\r') continue;  // line breaks in script files are layout only
    // Code 0 means the character has no code page 437 code. A NUL byte in the script also ends up
    // here and is refused.
    uint8_t code = ch < 0x80 ? static_cast<uint8_t>(ch) : unicodeToCp437(ch);
    if (code == 0)
      throw UsageError("Key script: no key types \"" +
                       std::string(script.substr(start, pos - start)) + "\"");
    typeKey({code, false});
  }
  if (ahead) throw noKeyAfterAhead();
  return parsed;
}

std::string readKeyScriptFile(const std::string& path) {
  auto cannotRead = [&](int error) {
    return UsageError("cannot read the keys file \"" + path + "\": " + std::strerror(error));
  };
  auto tooLong = [&] {
    return UsageError("the keys file \"" + path + "\" is longer than " +
                      std::to_string(kKeyScriptMaxBytes) +
                      " bytes (1 MiB), the most a key script may hold");
  };
  // A plain blocking open: a pipe is read as its writer sends.
  FileHandle file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
  if (!file.valid()) throw cannotRead(errno);
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) throw cannotRead(errno);
  // Only a regular file has a size known in advance. For a pipe or device, readToEnd enforces the
  // same cap while it reads.
  if (S_ISREG(info.st_mode) && static_cast<std::uintmax_t>(info.st_size) > kKeyScriptMaxBytes)
    throw tooLong();
  FileBytes read = readToEnd(file.get(), kKeyScriptMaxBytes);
  if (read.status == FileRead::kTooLarge) throw tooLong();
  if (read.status != FileRead::kOk) throw cannotRead(read.error);
  return std::move(read.bytes);
}

}  // namespace kalmiro
