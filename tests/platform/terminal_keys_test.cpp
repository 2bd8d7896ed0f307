/*
 * Tests terminal key decoding: the per-terminal tables of modified-key byte sequences,
 * Escape-as-Alt mapping, and the Ctrl+] prefix that types keys a terminal cannot send. The prefix
 * cases feed each key to one PrefixKeys object and expect no key until the last one. After that,
 * the object passes keys through unchanged. The last test reads the README and the keyboard help
 * page from the source tree and requires a line there for every entry of alternatives().
 */
#include "platform/terminal_keys.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "platform/keys.h"

namespace kalmiro::terminal_keys {
namespace {

// Maps bytes to key for one terminal name and fails when two entries share the same bytes, since
// emplace then reports no insertion.
std::map<std::string, KeyEvent> table(const char* terminal) {
  std::map<std::string, KeyEvent> keys;
  for (const KeySequence& sequence : modifiedKeySequences(terminal)) {
    EXPECT_TRUE(keys.emplace(sequence.bytes, sequence.key).second)
        << "sequence listed twice for " << terminal;
  }
  return keys;
}

// What xterm, VTE, tmux and rxvt send for the modified keys the program uses.
TEST(TerminalKeys, ModifiedKeysAsTerminalsSendThem) {
  const std::map<std::string, KeyEvent> keys = table("xterm-256color");
  const struct {
    const char* bytes;
    int code;
    bool shift;
  } cases[] = {
      {"\x1b[1;2P", keys::shiftF(1), true},    {"\x1bO2Q", keys::shiftF(2), true},
      {"\x1b[1;5S", keys::kCtrlF1 + 3, false}, {"\x1b[1;3R", keys::altF(3), false},
      {"\x1b[15;2~", keys::shiftF(5), true},   {"\x1b[21;5~", keys::kCtrlF1 + 9, false},
      {"\x1b[17;3~", keys::altF(6), false},    {"\x1b[11^", keys::kCtrlF1, false},
      {"\x1b[1;5D", keys::kCtrlLeft, false},   {"\x1bOc", keys::kCtrlRight, false},
      {"\x1b[6;5~", keys::kCtrlPgDn, false},   {"\x1b[5^", keys::kCtrlPgUp, false},
      {"\x1b[1;5H", keys::kCtrlHome, false},   {"\x1b[8^", keys::kCtrlEnd, false},
      {"\x1b[Z", keys::kShiftTab, true},       {"\x1b[1~", keys::kHome, false},
      {"\x1bOF", keys::kEnd, false},
  };
  for (const auto& c : cases) {
    auto found = keys.find(c.bytes);
    // c.bytes + 1 skips the leading escape byte so the message stays printable.
    ASSERT_NE(found, keys.end()) << "missing: " << c.bytes + 1;
    EXPECT_EQ(found->second.code, c.code) << c.bytes + 1;
    EXPECT_EQ(found->second.shift, c.shift) << c.bytes + 1;
  }
  // F11 stays F11 on xterm; the Linux console and rxvt send it for Shift+F1.
  EXPECT_EQ(keys.count("\x1b[23~"), 0u);
  // These two terminals must map the sequence that xterm leaves out.
  for (const char* terminal : {"linux", "rxvt-unicode-256color"}) {
    const std::map<std::string, KeyEvent> shifted = table(terminal);
    EXPECT_EQ(shifted.at("\x1b[23~").code, keys::shiftF(1)) << terminal;
    EXPECT_EQ(shifted.at("\x1b[34~").code, keys::shiftF(10)) << terminal;
  }
}

TEST(TerminalKeys, EscapeBeforeAKeyIsAlt) {
  EXPECT_EQ(altKey('x')->code, keys::altLetter('x'));
  // Lower-case letters go through altLetter, while the upper-case case is checked against its own
  // constant.
  EXPECT_EQ(altKey('Y')->code, keys::kAltY);
  EXPECT_EQ(altKey(keys::kF4)->code, keys::altF(4));
  EXPECT_EQ(altKey(keys::kBackspace)->code, keys::kAltBackspace);
  EXPECT_EQ(altKey(keys::kTab)->code, keys::kAltTab);
  // Alt+Enter types nothing: ESC then Enter would leave the program from the
  // menu.
  EXPECT_EQ(altKey(keys::kEnter)->code, 0);
  // A digit or an arrow gives no value at all, unlike Enter, which gives a present key with code
  // 0.
  EXPECT_FALSE(altKey('7').has_value());
  EXPECT_FALSE(altKey(keys::kUp).has_value());
}

TEST(TerminalKeys, PrefixTypesUntypeableKeys) {
  const struct {
    std::vector<int> typed;
    int code;
    bool shift;
  } cases[] = {
      {{kPrefix, 'p'}, keys::kCtrlPrtSc, false},
      {{kPrefix, ' '}, keys::kSpace, true},
      {{kPrefix, 's', '1'}, keys::shiftF(1), true},
      {{kPrefix, 'c', '0'}, keys::kCtrlF1 + 9, false},
      {{kPrefix, 'a', '5'}, keys::altF(5), false},
      {{kPrefix, 'f', '1'}, keys::kF1, false},
      {{kPrefix, keys::kTab}, keys::kCtrlTab, false},
      {{kPrefix, keys::kPgDn}, keys::kCtrlPgDn, false},
      {{kPrefix, keys::kDeleteChar}, keys::kDeleteChar, false},
      {{kPrefix, keys::kEnter}, keys::kCtrlEnter, false},
      // Nothing: an unknown letter, ESC, a modifier without its digit.
      {{kPrefix, 'q'}, 0, false},
      {{kPrefix, keys::kEsc}, 0, false},
      {{kPrefix, 's', 'x'}, 0, false},
      {{kPrefix, kPrefix}, 0, false},
  };
  for (const auto& c : cases) {
    PrefixKeys prefix;
    KeyEvent last;
    for (size_t i = 0; i < c.typed.size(); ++i) {
      // Every key but the last must give code 0 while the prefix is still collecting.
      last = prefix.take(c.typed[i]);
      if (i + 1 < c.typed.size()) {
        EXPECT_EQ(last.code, 0) << "key " << i << " gave a key";
      }
    }
    EXPECT_EQ(last.code, c.code) << "after " << c.typed.size() << " keys ending in "
                                 << c.typed.back();
    EXPECT_EQ(last.shift, c.shift) << c.typed.back();
    // Every key after an alternative passes through again.
    EXPECT_EQ(prefix.take('x').code, 'x');
  }
}

std::string sourceFile(const std::string& name) {
  // A file that cannot be opened yields an empty string, which the ASSERT_FALSE checks below turn
  // into a failure.
  std::ifstream in(std::string(KALMIRO_SOURCE_DIR) + "/" + name);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The README's table and the keyboard help page list every alternative.
TEST(TerminalKeys, AlternativesAreDocumented) {
  const std::string readme = sourceFile("README.md");
  const std::string help = sourceFile("data/doc/01.txt");
  ASSERT_FALSE(readme.empty());
  ASSERT_FALSE(help.empty());
  for (const Alternative& alternative : alternatives()) {
    // README rows have the form "| Ctrl+] <typed> | <gives> |", and help lines the form "Ctrl ]
    // <typed>"; both are matched as exact substrings.
    const std::string row =
        std::string("| Ctrl+] ") + alternative.typed + " | " + alternative.gives + " |";
    EXPECT_NE(readme.find(row), std::string::npos) << row;
    const std::string line = std::string("Ctrl ] ") + alternative.typed;
    EXPECT_NE(help.find(line), std::string::npos) << line;
  }
}

}  // namespace
}  // namespace kalmiro::terminal_keys
