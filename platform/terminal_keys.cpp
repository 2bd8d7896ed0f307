/*
 * Holds the key tables and state machines that turn a terminal's bytes into program keys, with no
 * terminal library involved. One function lists the byte sequences of function and cursor keys
 * carrying Shift, Alt or Ctrl, plus Shift+Tab and the Home/End variants, for a caller to match
 * against input. Another reinterprets ESC followed at once by an already decoded key.
 * PrefixKeys::take is fed one decoded key per call and keeps the prefix state between calls, so
 * keys must reach it in the order they were typed.
 */
#include "platform/terminal_keys.h"

#include "platform/keys.h"

namespace kalmiro::terminal_keys {

namespace {

// The xterm modifier parameter: 1 + Shift 1 + Alt 2 + Ctrl 4.
constexpr int kShiftParameter = 2;
constexpr int kAltParameter = 3;
constexpr int kCtrlParameter = 5;

// The number in "CSI n ~" of F5..F10.
constexpr int kTildeNumbers[] = {15, 17, 18, 19, 20, 21};
// The numbers of F11..F20, which the Linux console and rxvt send for
// Shift+F1..F10.
constexpr int kShiftedTildeNumbers[] = {23, 24, 25, 26, 28, 29, 31, 32, 33, 34};
// The number in "CSI n ~" of F1..F10 in rxvt, which adds "^" for Ctrl.
constexpr int kRxvtNumbers[] = {11, 12, 13, 14, 15, 17, 18, 19, 20, 21};

// Maps F<n> with an xterm modifier parameter to a program key. Only 2, 3 and 5 ever reach it, so
// any other parameter falls through to Ctrl.
int functionKey(int parameter, int n) {
  switch (parameter) {
    case kShiftParameter:
      return keys::kShiftF1 + n - 1;
    case kAltParameter:
      return keys::kAltF1 + n - 1;
    default:
      return keys::kCtrlF1 + n - 1;
  }
}

bool startsWith(std::string_view text, std::string_view start) {
  return text.substr(0, start.size()) == start;
}

}  // namespace

// Appends each form separately, with no duplicate check. For example, Shift+F3 gives both ESC [
// 1;2R and ESC O 2R, each mapped to kShiftF1 + 2. The shift flag is set only where Shift is part
// of the key.
std::vector<KeySequence> modifiedKeySequences(std::string_view terminalName) {
  std::vector<KeySequence> list;
  auto add = [&](std::string bytes, int code, bool shift = false) {
    list.push_back({std::move(bytes), {code, shift}});
  };
  const std::string csi = "\x1b[";
  for (int parameter : {kShiftParameter, kAltParameter, kCtrlParameter}) {
    const bool shift = parameter == kShiftParameter;
    const std::string m = std::to_string(parameter);
    for (int n = 1; n <= 4; ++n) {
      const char final = static_cast<char>('P' + n - 1);
      add(csi + "1;" + m + final, functionKey(parameter, n), shift);
      add("\x1bO" + m + final, functionKey(parameter, n), shift);
    }
    // F5..F10 use CSI n;m ~, so Ctrl+F5 is ESC [ 15;5~.
    for (int n = 5; n <= 10; ++n)
      add(csi + std::to_string(kTildeNumbers[n - 5]) + ";" + m + "~", functionKey(parameter, n),
          shift);
  }
  // rxvt's Ctrl+F<n> has no modifier parameter, only a trailing ^.
  for (int n = 1; n <= 10; ++n)
    add(csi + std::to_string(kRxvtNumbers[n - 1]) + "^", keys::kCtrlF1 + n - 1);
  // Added only when TERM starts with linux or rxvt; for other terminals these bytes get no entry
  // here.
  if (startsWith(terminalName, "linux") || startsWith(terminalName, "rxvt")) {
    for (int n = 1; n <= 10; ++n)
      add(csi + std::to_string(kShiftedTildeNumbers[n - 1]) + "~", keys::kShiftF1 + n - 1, true);
  }

  struct Cursor {
    char xtermFinal;  // CSI 1;5 <final>, or 0
    int tildeNumber;  // CSI <n>;5 ~, or 0
    char rxvtSuffix;  // rxvt: ESC O <letter> or CSI <n> ^
    int ctrlCode;
  };
  static constexpr Cursor kCursorKeys[] = {
      {'A', 0, 'a', keys::kCtrlUp},    {'B', 0, 'b', keys::kCtrlDown},
      {'C', 0, 'c', keys::kCtrlRight}, {'D', 0, 'd', keys::kCtrlLeft},
      {'H', 7, 0, keys::kCtrlHome},    {'F', 8, 0, keys::kCtrlEnd},
      {0, 5, 0, keys::kCtrlPgUp},      {0, 6, 0, keys::kCtrlPgDn},
      {0, 2, 0, keys::kCtrlInsert},    {0, 3, 0, keys::kCtrlDelete},
  };
  // Each cursor key yields up to four forms: CSI 1;5 final, ESC O plus a lower-case letter, CSI
  // n;5 ~ and CSI n ^. Any form whose field is 0 is skipped.
  for (const Cursor& key : kCursorKeys) {
    if (key.xtermFinal != 0) add(csi + "1;5" + key.xtermFinal, key.ctrlCode);
    if (key.rxvtSuffix != 0) add(std::string("\x1bO") + key.rxvtSuffix, key.ctrlCode);
    if (key.tildeNumber != 0) {
      // xterm numbers Home and End 1 and 4, rxvt 7 and 8.
      int xtermNumber = key.tildeNumber == 7 ? 1 : key.tildeNumber == 8 ? 4 : key.tildeNumber;
      add(csi + std::to_string(xtermNumber) + ";5~", key.ctrlCode);
      add(csi + std::to_string(key.tildeNumber) + "^", key.ctrlCode);
    }
  }
  add(csi + "Z", keys::kShiftTab, true);
  // Home and End are also listed unmodified, in their CSI, SS3 and both tilde numberings.
  for (const char* home : {"\x1b[H", "\x1bOH", "\x1b[1~", "\x1b[7~"}) add(home, keys::kHome);
  for (const char* end : {"\x1b[F", "\x1bOF", "\x1b[4~", "\x1b[8~"}) add(end, keys::kEnd);
  return list;
}

// An upper-case letter gives the Alt letter in lower case with the shift flag set, so ESC A is
// Alt+a with Shift. Enter yields code 0, so the pair is swallowed as one; nullopt instead means
// ESC and the key count as two keys.
std::optional<KeyEvent> altKey(int code) {
  if (code >= 'a' && code <= 'z') return KeyEvent{keys::altLetter(static_cast<char>(code))};
  if (code >= 'A' && code <= 'Z')
    return KeyEvent{keys::altLetter(static_cast<char>(code - 'A' + 'a')), true};
  if (code >= keys::kF1 && code <= keys::kF10) return KeyEvent{keys::kAltF1 + code - keys::kF1};
  switch (code) {
    case keys::kBackspace:
    case keys::kDeleteChar:
      return KeyEvent{keys::kAltBackspace};
    case keys::kTab:
      return KeyEvent{keys::kAltTab};
    case keys::kEnter:
      return KeyEvent{0};
    default:
      return std::nullopt;
  }
}

namespace {

struct PrefixedKey {
  int typed;  // the key after the prefix
  KeyEvent gives;
};
constexpr PrefixedKey kPrefixedKeys[] = {
    {'p', {keys::kCtrlPrtSc}},
    {' ', {keys::kSpace, true}},
    {keys::kTab, {keys::kCtrlTab}},
    {keys::kEnter, {keys::kCtrlEnter}},
    {keys::kBackspace, {keys::kDeleteChar}},
    {keys::kLeft, {keys::kCtrlLeft}},
    {keys::kRight, {keys::kCtrlRight}},
    {keys::kUp, {keys::kCtrlUp}},
    {keys::kDown, {keys::kCtrlDown}},
    {keys::kHome, {keys::kCtrlHome}},
    {keys::kEnd, {keys::kCtrlEnd}},
    {keys::kPgUp, {keys::kCtrlPgUp}},
    {keys::kPgDn, {keys::kCtrlPgDn}},
    {keys::kInsert, {keys::kCtrlInsert}},
    {keys::kDelete, {keys::kCtrlDelete}},
};

// The function key F<n> (n 1..10 from the digits 1..9, 0) with a modifier.
KeyEvent modifiedFunctionKey(char modifier, int digit) {
  // Digit '0' stands for F10. 'f', like any modifier other than s, c or a, gives the plain F-key;
  // for example 'c' then '0' gives kCtrlF1 + 9.
  const int n = digit == '0' ? 10 : digit - '0';
  switch (modifier) {
    case 's':
      return {keys::kShiftF1 + n - 1, true};
    case 'c':
      return {keys::kCtrlF1 + n - 1};
    case 'a':
      return {keys::kAltF1 + n - 1};
    default:
      return {keys::kF1 + n - 1};
  }
}

}  // namespace

const std::vector<Alternative>& alternatives() {
  static const std::vector<Alternative> list = {
      {"p", "Ctrl+PrtSc (the screen as a PNG)"},
      {"Space", "Shift+Space"},
      {"s 1..9, 0", "Shift+F1..F10"},
      {"c 1..9, 0", "Ctrl+F1..F10"},
      {"a 1..9, 0", "Alt+F1..F10"},
      {"f 1..9, 0", "F1..F10 (for terminals that keep some F-keys for themselves)"},
      {"Tab", "Ctrl+Tab"},
      {"Enter", "Ctrl+Enter"},
      {"Backspace", "Ctrl+Backspace"},
      {"a cursor key",
       "Ctrl with that key (Left, Right, Up, Down, Home, End, PgUp, PgDn, Ins, Del)"},
  };
  return list;
}

// Three states: idle, after the prefix, and after the prefix plus s, c, a or f. For example, 29,
// 's', '3' return 0, 0, then kShiftF1 + 2 with Shift.
KeyEvent PrefixKeys::take(int code) {
  if (!active_) {
    if (code != kPrefix) return {code};
    active_ = true;
    return {};
  }
  if (functionModifier_ != 0) {
    const char modifier = functionModifier_;
    functionModifier_ = 0;
    active_ = false;
    if (code >= '0' && code <= '9') return modifiedFunctionKey(modifier, code);
    // A non-digit ends the alternative and is dropped rather than passed on.
    return {};
  }
  if (code == 's' || code == 'c' || code == 'a' || code == 'f') {
    functionModifier_ = static_cast<char>(code);
    return {};
  }
  active_ = false;
  // Both Backspace codes a terminal may send match the Backspace row.
  if (code == keys::kDeleteChar) code = keys::kBackspace;
  for (const PrefixedKey& key : kPrefixedKeys)
    if (key.typed == code) return key.gives;
  // An unlisted key after the prefix, ESC included, is dropped and the prefix ends.
  return {};
}

}  // namespace kalmiro::terminal_keys
