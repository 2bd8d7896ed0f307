// Key scripts, tunes and the text screen.
#include "platform/key_script.h"

#include <gtest/gtest.h>

#include "platform/display.h"
#include "platform/error.h"
#include "platform/headless_frontend.h"
#include "platform/keys.h"
#include "platform/text_screen.h"
#include "platform/tune.h"
#include "tests/support/temp_dir.h"

namespace kalmiro {
namespace {

TEST(KeyScript, NamedKeys) {
  const std::pair<const char*, int> cases[] = {
      {"Enter", 13},   {"Esc", 27},      {"Tab", 9},      {"S-Tab", 271},  {"BS", 8},
      {"Up", 328},     {"Down", 336},    {"Left", 331},   {"Right", 333},  {"Home", 327},
      {"End", 335},    {"PgUp", 329},    {"PgDn", 337},   {"Ins", 338},    {"Del", 339},
      {"F1", 315},     {"F10", 324},     {"S-F1", 340},   {"S-F10", 349},  {"C-F1", 350},
      {"C-F10", 359},  {"A-F1", 360},    {"A-F10", 369},  {"C-Left", 371}, {"C-Right", 372},
      {"C-Home", 375}, {"C-End", 373},   {"C-PgUp", 388}, {"C-PgDn", 374}, {"C-Up", 397},
      {"C-Down", 401}, {"C-Ins", 402},   {"C-Del", 403},  {"C-a", 1},      {"C-z", 26},
      {"S-Space", 32}, {"A-a", 286},     {"A-q", 272},    {"A-y", 277},    {"A-z", 300},
      {"C-Enter", 10}, {"C-PrtSc", 370}, {"A-BS", 270},   {"C-Tab", 404},
  };
  // Names are case sensitive, and C-a to C-z give control codes 1 to 26; a name that is not in the
  // table gives code 0 rather than throwing.
  for (auto [name, code] : cases) EXPECT_EQ(namedKey(name).code, code) << name;
  // S-Space has the plain space code 32 and carries the shift flag to tell it apart.
  EXPECT_TRUE(namedKey("S-Space").shift);
  EXPECT_FALSE(namedKey("C-Left").shift);
  for (const char* bad : {"F0", "F11", "X-F1", "C-A", "A-Z", "A-1", "enter", "", "F1x"})
    EXPECT_EQ(namedKey(bad).code, 0) << bad;
}

TEST(KeyScript, TextSnapsAndErrors) {
  // Each typed character becomes one step, turned from UTF-8 into a code page 437 byte; braces
  // hold key names or snap steps, {{ is a literal brace, and a newline adds no step, so this
  // script has six steps.
  KeyScript script = parseKeyScript("aπ{snap one}{{{Enter}\n{snap two}");
  const auto& steps = script.steps;
  ASSERT_EQ(steps.size(), 6u);
  EXPECT_EQ(steps[0].key.code, 'a');
  EXPECT_EQ(steps[1].key.code, 0xE3);  // π in code page 437
  EXPECT_EQ(steps[3].key.code, '{');
  EXPECT_EQ(steps[4].key.code, 13);
  ASSERT_EQ(script.snapNames, (std::vector<std::string>{"one", "two"}));
  // A snap step holds its index in snapNames, and key steps hold -1.
  EXPECT_EQ(steps[2].snap, 0);
  EXPECT_EQ(steps[5].snap, 1);
  EXPECT_EQ(steps[4].snap, -1);

  const std::pair<const char*, const char*> bad[] = {
      {"{Nope}", "unknown key {Nope}"},  {"abc{Enter", "unclosed"},
      {"{snap a/b}", "not a file name"}, {"{snap ..}", "not a file name"},
      {"\xE2\x82\xAC", "no key types"},  // the euro sign has no code page 437 byte
  };
  for (auto [script, message] : bad) {
    try {
      // Every rejection is a UsageError whose message contains the phrase; snap names that are
      // paths, or that are "..", are refused.
      parseKeyScript(script);
      ADD_FAILURE() << "accepted " << script;
    } catch (const UsageError& error) {
      EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
    }
  }
}

TEST(KeyScript, AheadMarksOnlyTheNextKey) {
  // {ahead} marks only the next key step, and a newline between the two does not break the link;
  // the braced literal after the last {ahead} is a key and is marked.
  KeyScript script = parseKeyScript("a{ahead}{Esc}b{ahead}\nc{ahead}{{{snap s}");
  const auto& steps = script.steps;
  ASSERT_EQ(steps.size(), 6u);
  const std::pair<int, bool> expected[] = {{'a', false}, {27, true},  {'b', false},
                                           {'c', true},  {'{', true}, {0, false}};
  for (size_t i = 0; i < steps.size(); ++i) {
    EXPECT_EQ(steps[i].key.code, expected[i].first) << "step " << i;
    EXPECT_EQ(steps[i].ahead, expected[i].second) << "step " << i;
  }
  EXPECT_EQ(script.snapNames.at(steps[5].snap), "s");

  // An {ahead} needs a key after it, not a snap, another {ahead} or the end.
  for (const char* bad : {"a{ahead}", "{ahead}{snap s}a", "{ahead}{ahead}a", "{ahead}\n"}) {
    try {
      parseKeyScript(bad);
      ADD_FAILURE() << "accepted " << bad;
    } catch (const UsageError& error) {
      EXPECT_NE(std::string(error.what()).find("no key follows {ahead}"), std::string::npos)
          << error.what();
    }
  }
}

// A script may be as long as the cap, not a byte longer.
TEST(KeyScript, LengthCap) {
  // One byte of plain text is one step, so a full-length script gives kKeyScriptMaxBytes steps.
  std::string script(kKeyScriptMaxBytes, 'a');
  EXPECT_EQ(parseKeyScript(script).steps.size(), kKeyScriptMaxBytes);
  script += 'a';
  EXPECT_THROW(parseKeyScript(script), UsageError);
}

// A key is seen waiting only when the script marks it as typed ahead; every
// key, ahead or not, arrives through waitKey in script order, and snap steps
// are taken there.
TEST(HeadlessKeys, OnlyKeysTypedAheadAreWaiting) {
  Display display;
  const std::string dir = testing_support::tempDir("headless_keys").string();
  // The frontend plays the script into the display and writes each snap file into dir, named after
  // the snap.
  HeadlessFrontend frontend(display, parseKeyScript("ab{ahead}c{snap s}{ahead}{Esc}"), dir);
  EXPECT_FALSE(frontend.keyWaiting());  // "a" comes when the program waits for it
  EXPECT_EQ(frontend.waitKey().code, 'a');
  EXPECT_FALSE(frontend.keyWaiting());
  EXPECT_EQ(frontend.waitKey().code, 'b');
  EXPECT_TRUE(frontend.keyWaiting());
  EXPECT_TRUE(frontend.keyWaiting());  // looking takes nothing
  EXPECT_EQ(frontend.waitKey().code, 'c');
  // A snap step stands before the Esc, so the Esc is not yet seen as waiting.
  EXPECT_FALSE(frontend.keyWaiting());  // a snap step comes first
  EXPECT_FALSE(std::filesystem::exists(dir + "/s.txt"));
  EXPECT_EQ(frontend.waitKey().code, 27);
  // waitKey takes the snap step first and writes s.txt, then returns the key after it.
  EXPECT_TRUE(std::filesystem::exists(dir + "/s.txt"));
  EXPECT_FALSE(frontend.keyWaiting());
  // Once the steps run out, waitKey throws ScriptEnded and writes final.txt.
  EXPECT_THROW(frontend.waitKey(), ScriptEnded);
  EXPECT_TRUE(std::filesystem::exists(dir + "/final.txt"));
  EXPECT_FALSE(frontend.keyWaiting());
  std::filesystem::remove_all(dir);
}

TEST(Tune, ReadyTune) {
  auto notes = parseTune("t600 o4 b g b");
  ASSERT_EQ(notes.size(), 3u);
  EXPECT_NEAR(notes[0].frequency, 493.88, 0.01);
  EXPECT_NEAR(notes[1].frequency, 392.00, 0.01);
  // At tempo 600, each of these notes lasts 0.1 seconds.
  EXPECT_NEAR(notes[0].seconds, 0.1, 1e-12);
  auto samples = squareWave(notes, 22050, 1000);
  // At 22050 samples a second, 0.1 seconds is 2205 samples per note, and the wave starts at
  // +amplitude.
  EXPECT_EQ(samples.size(), 3u * 2205u);
  EXPECT_EQ(samples[0], 1000);
  EXPECT_TRUE(parseTune("").empty());
  EXPECT_EQ(parseTune("t99999 o9 l0 c# d- p8 zz").size(), 3u);  // bad values are ignored
}

TEST(TextScreen, WriteClipSaveScroll) {
  TextScreen screen;
  // Rows and columns count from 1; writing at column 79 keeps a and b, and c falls off the row
  // without wrapping.
  screen.write(1, 79, "abc", 0x1E);
  EXPECT_EQ(screen.at(1, 80), (Cell{'b', 0x1E}));
  EXPECT_EQ(screen.at(2, 1).ch, ' ');
  screen.write(0, 1, "x", 7);     // outside rows: ignored
  screen.write(3, -1, "xyz", 7);  // starts left of the grid
  EXPECT_EQ(screen.at(3, 1).ch, 'z');
  // The range 79..85 is clipped to the grid, which leaves the two columns 79 and 80.
  TextImage image = screen.save(79, 85, 1, 1);
  EXPECT_EQ(image.width, 2);
  screen.restore(image, 1, 25);
  EXPECT_EQ(screen.at(25, 2).ch, 'b');
  screen.restore(image, 80, 25);  // clipped, not wrapped
  EXPECT_EQ(screen.at(25, 80).ch, 'a');
  for (int r = 1; r <= 5; ++r) screen.write(r, 1, std::string(1, static_cast<char>('0' + r)), 7);
  // This moves column 1, rows 1..5, up by 2: rows 1..3 take the old rows 3..5, and the vacated
  // rows are blanked; a negative count scrolls down.
  screen.scroll(1, 1, 1, 5, 2, 7);
  EXPECT_EQ(screen.at(1, 1).ch, '3');
  EXPECT_EQ(screen.at(3, 1).ch, '5');
  EXPECT_EQ(screen.at(4, 1).ch, ' ');
  screen.scroll(1, 1, 1, 5, -1, 7);
  EXPECT_EQ(screen.at(2, 1).ch, '3');
  EXPECT_EQ(screen.at(1, 1).ch, ' ');
}

}  // namespace
}  // namespace kalmiro
