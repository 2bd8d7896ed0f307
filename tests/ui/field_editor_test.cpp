// Field editing: TAB and EDIT modes, the type filters, registers and undelete.
#include "ui/field_editor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "platform/error.h"
#include "platform/keys.h"
#include "tests/support/key_script_fixture.h"
#include "ui/keyboard.h"
#include "ui/screen.h"

namespace kalmiro {
namespace {

struct EditorFixture : testing_support::KeyScriptFixture {
  std::unique_ptr<FieldEditor> editor;
  int endKey = 0;  // the key that ended the last edit
  std::string textCharacters;

  void start(const std::string& keys) {
    startKeys(keys, "editor_test");
    editor = std::make_unique<FieldEditor>(screen, *keyboard, state);
    editor->setTextCharacters(textCharacters);
  }
  // Edits one field from `initial` with the keys; returns the final text.
  std::string edit(const std::string& initial, const std::string& keys, int type, int width = 12) {
    start(keys);
    std::string text = initial;
    double value = 0;
    endKey = editor->getstr(5, 10, value, text, width, type);
    return text;
  }
  std::string shown(int row, int column, int width) const {
    std::string out;
    for (int c = column; c < column + width; ++c)
      out += static_cast<char>(display.text().at(row, c).ch);
    return out;
  }
};

struct EditCase {
  const char* initial;
  const char* keys;
  int type;
  const char* result;
};

TEST_F(EditorFixture, TypesAndModes) {
  textCharacters = setausw(".0123456789");
  const EditCase cases[] = {
      {"12", "7{Enter}", 3, "7"},       // TAB mode: typing replaces
      {"12", "7{F6}{Enter}", 3, "12"},  // F6 brings the old text back
      {"5", "-{Enter}", 3, "-5"},       // the minus toggles
      {"5", "--{Enter}", 3, "5"},
      {"5", "-3{Enter}", 3, "-3"},  // a minus first, then digits: negative
      {"0", "-3{Enter}", 3, "-3"},
      {"-5", "-3{Enter}", 3, "3"},  // toggled off the old minus first
      {"5", "--3{Enter}", 3, "3"},
      {"5", "3-{Enter}", 3, "-3"},
      {"2", "-1/3{Enter}", 4, "-1/3"},
      {"2", "-3{Enter}", 5, "-3"},
      {"", "3/4{Enter}", 4, "3/4"},
      {"", "3/4/.{Enter}", 4, "3/4"},  // a second "/" or "." is ignored
      {"7", "/{Enter}", 4, "0/"},      // "/" first gives 0/
      {"", "1,5{Enter}", 4, "1.5"},    // "," becomes "." in numeric fields
      {"", "1,5{Enter}", 1, "15"},     // set 1 has no ","
      {"3", "4{Enter}", 8, "4"},
      {"3", "7{Enter}", 8, "0"},  // rejected, but the field was emptied
      {"", "{Enter}", 9, "2"},    // empty type 9 gets its first character
      {"", "{Enter}", 10, "R"},
      {"R", "g{Enter}", 10, "G"},  // upper-cased
      {"", "v{Enter}", 7, "V"},
      {"12345", "{Ins}{Home}9{Enter}", 2, "912345"},  // EDIT mode inserts at the cursor
      {"12345", "{Ins}{Left}{Left}{Del}{Enter}", 2, "1235"},
      {"12345", "{BS}{BS}{Enter}", 2, "123"},             // Backspace switches to EDIT mode
      {"123", "{C-y}{Enter}", 2, "0"},                    // clear, then a numeric field shows 0
      {"", "123456789012345{Enter}", 2, "123456789012"},  // width 12
      {"", "2x+sin(x){Enter}", 6, "2*x+sin(x)"},          // korrekt at the end
      {"", "2x{Enter}", 5, "2"},                          // x is not an expression character
      {"0", "0.5{Enter}", 5, "0.5"},
      {"0", "0*x+1{Enter}", 6, "0*x+1"},  // a formula keeps its leading zero
      {"0", "0-2{Enter}", 5, "0-2"},
      {"0", "07{Enter}", 5, "7"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(edit(c.initial, c.keys, c.type), c.result)
        << "With " << c.initial << " + " << c.keys << " (type " << c.type << ")";
}

TEST_F(EditorFixture, EndKeysAndEditModeLeft) {
  // Left at the first position leaves the field, also where the number
  // normalisation keeps a lone "0" in front of the cursor.
  for (const char* initial : {"12", "0", "", "0.5"}) {
    run([&] { edit(initial, "{Ins}{Home}{Left}", 2); });
    EXPECT_FALSE(scriptEnded) << "the field kept the cursor, with \"" << initial << "\"";
    EXPECT_EQ(endKey, keys::kLeft) << initial;
  }
  run([&] { edit("0", "{Ins}{Left}{Left}", 3); });
  EXPECT_FALSE(scriptEnded);
  edit("12", " ", 2);  // Space moves to the next field
  EXPECT_EQ(endKey, keys::kCtrlRight);
  edit("12", "{S-Space}", 2);
  EXPECT_EQ(endKey, keys::kCtrlLeft);
  edit("12", "{Right}", 2);  // TAB mode: cursor keys finish
  EXPECT_EQ(endKey, keys::kRight);
  EXPECT_THROW(edit("12", "{Esc}", 2), Error);
}

TEST_F(EditorFixture, RegistersAndUndelete) {
  edit("3.25", "{S-F3}{Enter}", 5);
  EXPECT_EQ(state.registers[2], "3.25");
  ASSERT_EQ(frontend->tunes().size(), 1u);  // played even with sounds off
  state.soundOff = true;
  EXPECT_EQ(edit("9", "{A-F3}{Enter}", 5), "3.25");  // recalled in another field
  EXPECT_EQ(edit("abc", "{C-y}{F6}{Enter}", 6), "abc");
}

TEST_F(EditorFixture, DisplayAtRestAndScrolling) {
  start("");
  editor->showAtRest(3, 1, "123456789012345", 12);
  EXPECT_EQ(shown(3, 1, 12), "12345678901\x10");
  editor->showAtRest(4, 1, "abc", 6);
  EXPECT_EQ(shown(4, 1, 7), "abc    ");
  // A formula field scrolls: the end of a long text stays visible.
  edit("", "abcdeghilmnop{snap s}{Enter}", 6, 5);
  EXPECT_EQ(snapRow("s", 5).substr(9, 5), "lmnop");
  EXPECT_EQ(shown(5, 10, 5), "abcd\x10");  // at rest: cut with the arrow
}

// The script's frontend with its clock moved on by `shift` seconds.
struct ShiftedClock : Frontend {
  explicit ShiftedClock(Frontend& keys) : keys(keys) {}
  KeyEvent waitKey() override { return keys.waitKey(); }
  bool keyWaiting() override { return keys.keyWaiting(); }
  bool shiftHeld() const override { return keys.shiftHeld(); }
  double timeOfDay() override { return keys.timeOfDay() + shift; }
  void playTune(std::string_view notes) override { keys.playTune(notes); }
  Frontend& keys;
  double shift = 0;
};

TEST_F(EditorFixture, StopwatchAfterCtrlPgDn) {
  start("{C-PgDn}{snap watch}x");
  ShiftedClock clock(*frontend);
  Keyboard watched(clock, state, screen);
  watched.getkey();  // Ctrl PgDn acts as PgDn and starts the stopwatch
  EXPECT_EQ(state.keyCode, keys::kPgDn);
  // The next wait shows the time since then, 2.5 s on the shifted clock.
  clock.shift = 2.5;
  watched.getkey();
  EXPECT_EQ(snapRow("watch", 24).substr(59, 14), "  0 min  2.5 s");
  EXPECT_EQ(shown(24, 60, 14), std::string(14, ' '));  // cleared after the key
}

TEST(Korrekt, Examples) {
  const std::pair<const char*, const char*> cases[] = {
      {"2x", "2*x"},
      {"3(x+1)", "3*(x+1)"},
      {"(x+1)(x-1)", "(x+1)*(x-1)"},
      {"2sin(x)", "2*sin(x)"},
      {"2exp(x)", "2*exp(x)"},
      {"1.5e3", "1.5e3"},
      {"2 \xF9 x", "2*x"},
      {"f1(x)", "f1(x)"},
      {"3f2(x)", "3*f2(x)"},
      {"", ""},
      {"x", "x"},
  };
  for (auto [typed, normalised] : cases) EXPECT_EQ(korrekt(typed), normalised) << typed;
}

TEST(FieldFilters, SetsAndTrims) {
  EXPECT_EQ(setausw("alpha_0123456789"), "abcdefghijklmnopqrstuvwxyz_0123456789");
  EXPECT_EQ(setausw("real,"), "0123456789-/.+*^)(abcdeghilmnopqrst,");
  const std::pair<const char*, const char*> trims[] = {
      {"", "0"},    {"0", "0"},    {"05", "5"},  {"0.5", "0.5"}, {".5", "0.5"}, {"/3", "0/3"},
      {"12", "12"}, {"-03", "-3"}, {"-0", "-0"}, {"0*x", "*x"},  {"00", "0"}};
  for (auto [in, out] : trims) {
    std::string text = in;
    int cursor = static_cast<int>(text.size());
    xtrim(text, cursor);
    EXPECT_EQ(text, out) << in;
    EXPECT_EQ(cursor, static_cast<int>(text.size())) << in;
  }
  // A zero typed first stays before anything but a digit.
  const std::pair<const char*, const char*> typed[] = {
      {"0*x", "0*x"}, {"0-x", "0-x"}, {"0x", "0x"}, {"05", "5"}, {"0.5", "0.5"}};
  for (auto [in, out] : typed) {
    std::string text = in;
    int cursor = static_cast<int>(text.size());
    xtrim(text, cursor, true);
    EXPECT_EQ(text, out) << in;
  }
  // A lone "0" is left as it is, and so is a cursor in front of it.
  std::string zero = "0";
  int front = 0;
  xtrim(zero, front);
  EXPECT_EQ(zero, "0");
  EXPECT_EQ(front, 0);
}

// Thousands of random keys against every field type: no crash, and the
// invariants of the text hold after every field.
TEST_F(EditorFixture, RandomKeysKeepInvariants) {
  std::mt19937 random(2026);
  const int specials[] = {keys::kBackspace,
                          keys::kDelete,
                          keys::kInsert,
                          keys::kHome,
                          keys::kEnd,
                          keys::kLeft,
                          keys::kRight,
                          keys::kF6,
                          keys::kDeleteChar,
                          keys::shiftF(2),
                          keys::altF(2),
                          21,
                          ',',
                          '-',
                          '.',
                          '/'};
  textCharacters = "*";
  for (int round = 0; round < 300; ++round) {
    int type = 1 + round % 10;
    int width = 1 + static_cast<int>(random() % 14);
    std::string keysScript;
    for (int i = 0; i < 30; ++i) {
      int pick = static_cast<int>(random() % 3);
      int code = pick == 0 ? specials[random() % std::size(specials)]
                           : 32 + static_cast<int>(random() % 95);
      if (code == '{') code = '}';
      if (code < 256) {
        keysScript += static_cast<char>(code);
      } else {
        const char* names[] = {"BS", "Del", "Ins", "Home", "End", "Left", "Right"};
        switch (code) {
          case keys::kBackspace:
            keysScript += "{BS}";
            break;
          case keys::kDelete:
            keysScript += "{Del}";
            break;
          case keys::kInsert:
            keysScript += "{Ins}";
            break;
          case keys::kHome:
            keysScript += "{Home}";
            break;
          case keys::kEnd:
            keysScript += "{End}";
            break;
          case keys::kLeft:
            keysScript += "{Left}";
            break;
          case keys::kRight:
            keysScript += "{Right}";
            break;
          case keys::kF6:
            keysScript += "{F6}";
            break;
          case keys::shiftF(2):
            keysScript += "{S-F2}";
            break;
          case keys::altF(2):
            keysScript += "{A-F2}";
            break;
          default:
            keysScript += names[0];
        }
      }
    }
    start(keysScript + "{Enter}");
    // Registers and the undelete buffer are shared by all fields: start each
    // field without texts of other types in them.
    state.registers = {};
    state.undeleteBuffer.clear();
    std::string text;
    double value = 0;
    // The script may end inside the field; either way the state must hold.
    try {
      while (true) editor->getstr(5, 10, value, text, width, type);
    } catch (const ScriptEnded&) {
    }
    std::string allowed = allowedChars(type, {});
    for (char ch : text) {
      if (type == 1) continue;
      bool ok =
          allowed.find(ch) != std::string::npos || ch == '-' || ch == '.' || ch == '/' || ch == '*';
      EXPECT_TRUE(ok) << "type " << type << " text " << text;
    }
    if (type == 2 || type == 3) {
      EXPECT_LE(static_cast<int>(text.size()), width + 2) << "type " << type << " text " << text;
    }
    if (type >= 7) {
      EXPECT_LE(text.size(), 1u) << "type " << type << " text " << text;
    }
  }
}

}  // namespace
}  // namespace kalmiro
