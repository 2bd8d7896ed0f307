// The main menu and start-up options, driven through the headless frontend.
#include <gtest/gtest.h>

#include <string>

#include "frame/topic_table.h"
#include "tests/support/golden_image.h"
#include "tests/support/program_run.h"

namespace kalmiro {
namespace {

// Starts the program with the words, types the keys, and keeps the program
// as it is when the script runs out (or after QUIT).
struct MenuRun {
  testing_support::ProgramSession session;
  Display& display = session.display();
  bool quit = false;

  MenuRun(const std::string& words, const std::string& keys) : session("menu", words) {
    quit = session.runMain(keys);
  }
  int section() { return session.state().curSection; }
  int item() { return session.state().curItem; }
  std::string row(int r) const { return testing_support::snapRow(display.screenText(), r); }
  Cell cell(int r, int c) const { return display.text().at(r, c); }
};

struct MenuCase {
  const char* keys;
  int section;
  int item;
};

TEST(Menu, KeysMoveTheSelection) {
  const MenuCase cases[] = {
      {"", 1, 1},
      {"{Left}", 7, 1},         // Left on INFO wraps to QUIT
      {"{Left}{Right}", 1, 1},  // Right on QUIT wraps to INFO
      {"{Right}{Down}{Down}", 2, 3},
      {"{Right}{Up}", 2, 10},  // Up from item 1 wraps to the last
      {"{Right}8", 2, 10},     // "8" acts as Up
      {"{Right}{End}", 2, 10},
      {"{Right}{End}{Down}", 2, 1},  // Down from the last wraps to item 1
      {"{Right}{End}{Home}", 2, 1},
      {"{Right}{C-End}{C-Home}", 2, 1},
      {"4", 4, 1},
      {"{F6}", 6, 1},
      {"{Right}{Down}3", 3, 1},  // a section digit resets the item
      {" ", 2, 1},               // Space: next section
      {"{S-Space}", 7, 1},       // Shift Space: previous section
      {"{Tab}{Tab}", 3, 1},
      {"{S-Tab}", 7, 1},
      {"{C-d}{C-x}{C-x}", 2, 3},  // Ctrl D = Right, Ctrl X = Down
      {"{C-d}{C-e}", 2, 10},      // Ctrl E = Up
      {"{C-s}", 7, 1},            // Ctrl S = Left
      {"{Esc}", 7, 1},            // ESC only moves to QUIT
      {"3{Down}{Esc}", 7, 1},
      {"2p", 2, 2},  // letters search the items
      {"2pp", 2, 9},
      {"2ppp", 2, 1},
      {"2P", 2, 2},  // case ignored
      {"2x", 2, 1},  // no item starts with x
      {"3tt", 3, 3},
      {"{Ins}{Del}{F8}?", 1, 1},  // other keys do nothing
  };
  for (const auto& c : cases) {
    MenuRun run("", c.keys);
    EXPECT_FALSE(run.quit) << "With keys: " << c.keys;
    EXPECT_EQ(run.section(), c.section) << "With keys: " << c.keys;
    EXPECT_EQ(run.item(), c.item) << "With keys: " << c.keys;
  }
}

TEST(Menu, HighlightAndBoxFollowTheSelection) {
  MenuRun run("", "{Right}{Down}");
  // The section label in "h", the chosen item in "i" (EGA colour row).
  EXPECT_EQ(run.row(9).rfind(" ║ INFO ║ ALGEBRA ║ G", 0), 0u);
  EXPECT_EQ(run.cell(9, 10).attr, 97);
  EXPECT_EQ(run.cell(9, 3).attr, 13);
  EXPECT_EQ(run.row(12).rfind(" ▒▒▒▒▒▒▒║ Prime Factorization       ║▒", 0), 0u);
  EXPECT_EQ(run.cell(12, 10).attr, 78);
  EXPECT_EQ(run.cell(11, 10).attr, 13);
}

TEST(Menu, QuitBoxSitsAtColumn64) {
  MenuRun run("", "{Esc}");
  EXPECT_EQ(run.display.text().at(11, 64).ch, 0xBA);  // "║" at column 64
  EXPECT_EQ(run.display.text().at(11, 79).ch, 0xBA);
  EXPECT_EQ(run.display.text().at(11, 63).ch, 0xB1);  // pattern left of the box
  EXPECT_EQ(run.display.text().at(10, 64).ch, 0xCB);  // "╦" of the box top line
  EXPECT_EQ(run.display.text().at(12, 64).ch, 0xC8);  // "╚" of the bottom line
}

TEST(Menu, EscThenEnterEndsTheProgram) {
  MenuRun run("", "{Esc}{Enter}");
  EXPECT_TRUE(run.quit);
  EXPECT_EQ(run.display.modeName(), "TEXT");
  EXPECT_EQ(run.row(9), std::string(80, ' '));
}

TEST(Menu, EveryMenuItemHasItsTopic) {
  // A missing table line would leave a menu item with nothing behind it.
  MenuRun run("", "");
  const FrameState& state = run.session.state();
  ASSERT_EQ(state.menu.sectionCount, 7);
  for (int section = 1; section <= 6; ++section) {
    ASSERT_GT(state.menu.menuCount[section], 0) << section;
    for (int item = 1; item <= state.menu.menuCount[section]; ++item)
      EXPECT_NE(findTopic(programTopics(), section, item), nullptr) << section << "/" << item;
  }
}

struct OptionCase {
  const char* words;
  const char* mode;
  const char* adapter;
  int section;
  int item;
};

TEST(StartUp, OptionsThroughTheHeadlessFrontend) {
  const OptionCase cases[] = {
      {"", "VGA", "EGA", 1, 1},
      {"EGAP2A", "EGAHIRES", "EGA", 2, 10},
      {"EGAP2B", "EGAHIRES", "EGA", 2, 1},  // item 11 reduced by the menu
      {"P9", "VGA", "EGA", 1, 1},           // section 0 raised to 1
      {"CGA", "HIRES", "CGA", 1, 1},
      {"HGC", "HERCULES", "HGC", 1, 1},
      {"CGAEGA", "EGAHIRES", "EGA", 1, 1},  // later tests win
      {"EGAMONO", "EGAHIRES", "MONO", 1, 1},
      {"p6", "VGA", "EGA", 6, 1},
  };
  for (const auto& c : cases) {
    MenuRun run(c.words, "");
    const FrameState& state = run.session.state();
    EXPECT_EQ(state.graphicsMode, c.mode) << "With words: " << c.words;
    EXPECT_EQ(state.adapterType, c.adapter) << "With words: " << c.words;
    EXPECT_EQ(run.section(), c.section) << "With words: " << c.words;
    EXPECT_EQ(run.item(), c.item) << "With words: " << c.words;
  }
}

TEST(StartUp, MonoRowGivesMonochromeColours) {
  MenuRun colour("", "");
  MenuRun mono("MONO", "");
  EXPECT_EQ(colour.cell(8, 2).attr, 13);
  EXPECT_EQ(mono.cell(8, 2).attr, 15);
  EXPECT_EQ(mono.cell(9, 3).attr, 9);  // "h" of the monochrome row
  EXPECT_EQ(mono.cell(20, 40).attr, 2);
  // The program palette is left alone with the monochrome row.
  EXPECT_EQ(mono.display.palette(), Palette::standard());
  EXPECT_NE(colour.display.palette(), Palette::standard());
}

TEST(StartUp, TitlePageRows) {
  MenuRun run("", "");
  EXPECT_EQ(run.row(8),
            " ╠══════╦═════════╦══════════╦══════════╦═════════════╦══════════════╦════════╣ ");
  EXPECT_EQ(run.row(23),
            " ╔═══════════╦════════════════════════════════════════════════════════════════╗ ");
  EXPECT_EQ(run.row(24).rfind(" ║ Vers. 7.1 ║  ", 0), 0u);
  EXPECT_EQ(run.row(25),
            " ╚═══════════╩════════════════════════════════════════════════════════════════╝ ");
  EXPECT_EQ(run.cell(15, 40).ch, 0xB1);
  EXPECT_EQ(run.cell(15, 40).attr, 2);
  EXPECT_EQ(run.cell(4, 20).attr, 4);  // the logo in "f"
  EXPECT_EQ(run.cell(4, 2).attr, 13);  // the frame in "n"
}

}  // namespace
}  // namespace kalmiro

namespace kalmiro {
namespace {

// The title page as a picture: box lines joined, the shade pattern, colours.
TEST(TitlePicture, MatchesTheCommittedPicture) {
  MenuRun run("", "{Right}{Down}");
  RgbImage picture;
  run.display.render(picture);
  testing_support::expectGoldenPicture(
      picture, std::string(KALMIRO_SOURCE_DIR) + "/tests/frame/golden/algebra_menu.png");
  // "═" at row 8, column 10 is two full-width lines: two pixel rows of the
  // cell are all foreground, so neighbouring cells join.
  const int cellX = 9 * 8, cellY = 7 * 16;
  const uint32_t background = picture.pixels[cellY * 640 + cellX];
  int fullRows = 0;
  for (int dy = 0; dy < 16; ++dy) {
    bool full = true;
    for (int dx = 0; dx < 8; ++dx)
      full = full && picture.pixels[(cellY + dy) * 640 + cellX + dx] != background;
    fullRows += full;
  }
  EXPECT_EQ(fullRows, 2);
  // The shade pattern alternates pixel by pixel.
  const int shadeY = 17 * 16 + 3;
  EXPECT_NE(picture.pixels[shadeY * 640 + 400], picture.pixels[shadeY * 640 + 401]);
  EXPECT_EQ(picture.pixels[shadeY * 640 + 400], picture.pixels[shadeY * 640 + 402]);
}

}  // namespace
}  // namespace kalmiro
