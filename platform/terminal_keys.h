#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/frontend.h"

// How a terminal's byte sequences become the program's keys: the pieces that
// need no terminal library, so they can be tested as tables.
namespace kalmiro::terminal_keys {

// A byte sequence some terminal sends for a key terminfo does not always
// describe (function and cursor keys with Shift, Ctrl or Alt).
struct KeySequence {
  std::string bytes;
  KeyEvent key;
};

// The sequences of modified keys as xterm, VTE-based terminals, tmux and
// screen send them (CSI with a modifier parameter, SS3 for F1..F4) and as
// rxvt sends Ctrl with them ("^"), Shift+Tab (CSI Z), and the other forms of
// Home and End. Plain function and cursor keys come from terminfo. The Linux
// console and rxvt send Shift+F1..F10 as F11..F20; `terminalName` (TERM)
// says whether those count.
std::vector<KeySequence> modifiedKeySequences(std::string_view terminalName);

// The key that ESC followed at once by `code` (a key code already decoded)
// stands for: Alt with a letter, F1..F10, Backspace or Tab. Code 0 when the
// pair types nothing (Alt+Enter, which the window keeps for full screen);
// nothing when ESC and the key are two keys.
std::optional<KeyEvent> altKey(int code);

// The prefix key, Ctrl+], which no other key uses: followed by one or two
// more keys it types a key a terminal cannot send.
inline constexpr int kPrefix = 29;

// One alternative: the keys typed after the prefix and the key they give.
struct Alternative {
  const char* typed;  // as the documentation writes it, e.g. "s 1..0"
  const char* gives;  // e.g. "Shift+F1..F10"
};
// Every alternative, for the documentation and its test.
const std::vector<Alternative>& alternatives();

// Turns the prefix and the keys after it into the key they stand for; every
// other key passes through unchanged.
class PrefixKeys {
 public:
  // Takes one decoded key (a character or a key code). Returns the key to
  // deliver, or code 0 while an alternative is still being typed or when it
  // means nothing (then it is dropped, as is ESC after the prefix).
  KeyEvent take(int code);
  bool active() const { return active_; }

 private:
  bool active_ = false;
  char functionModifier_ = 0;  // 's', 'c', 'a' or 'f' while a digit is awaited
};

}  // namespace kalmiro::terminal_keys
