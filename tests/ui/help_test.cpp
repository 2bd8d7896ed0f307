// The documentation file, its index, the keyboard page, the context help
// and the list viewer.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "data/doc_assembly.h"
#include "platform/error.h"
#include "platform/keys.h"
#include "tests/ui/services_fixture.h"
#include "ui/item_file.h"

namespace kalmiro {
namespace {

using testing_support::part;
using testing_support::readFile;
using testing_support::ServicesFixture;
using testing_support::writeFile;
namespace fs = std::filesystem;

TEST(DocAssembly, MarkersMarginAndLineEnds) {
  std::string doc = assembleDoc({{"21", "Primes\n  2∙3 │ x\n\n"}, {"01", "Keys\n"}, {"x1", "no"}});
  EXPECT_EQ(doc,
            "\xAE"
            "01    Keys\r\n"
            "\xAF"
            "01\r\n\r\n"
            "\xAE"
            "21    Primes\r\n"
            "         2\xF9"
            "3 \xB3 x\r\n"
            "\xAF"
            "21\r\n\r\n");
}

TEST(DocAssembly, FragmentChecks) {
  struct Case {
    const char* what;
    std::string text;
    size_t problems;
  } cases[] = {
      {"70 characters", std::string(68, 'a') + "∙│\n", 0},
      {"71 characters", std::string(69, 'a') + "∙│\n", 1},
      {"200 lines", std::string(200, '\n') + "x\n", 1},
      {"tab", "a\tb\n", 1},
      {"no code page 437 form", "5 €\n", 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(checkDocFragment("01", c.text).size(), c.problems) << c.what;
  std::string lines;
  for (int i = 0; i < 200; ++i) lines += "line\n";
  EXPECT_TRUE(checkDocFragment("01", lines).empty());
  EXPECT_EQ(checkDocFragment("01", lines + "more\n").size(), 1u);
}

TEST(DocAssembly, ShippedFragmentsFit) {
  auto fragments = readDocFragments(fs::path(KALMIRO_SOURCE_DIR) / "data" / "doc");
  for (const char* key : {"01", "02", "03", "05", "06", "07", "21", "22"})
    EXPECT_TRUE(fragments.count(key)) << "missing fragment " << key;
  for (const auto& [key, text] : fragments) {
    for (const std::string& problem : checkDocFragment(key, text)) ADD_FAILURE() << problem;
    EXPECT_NE(text.find_first_not_of(" \n"), std::string::npos) << key << " is empty";
  }
}

struct HelpTest : ServicesFixture {
  // A documentation file in the scratch folder, found through programDir.
  void makeDoc(const std::map<std::string, std::string>& fragments) {
    writeFile("KALMIRO.DOC", assembleDoc(fragments));
    state.programDir = dir.string() + "/";
  }
  static std::string numbered(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i) text += "line " + std::to_string(i) + "\n";
    return text;
  }
  double index(int s, int i, int k) const { return help->index()[helpIndexSlot(s, i, k)]; }
  // Indexes the documentation and stands in ALGEBRA item 1 on the text screen.
  void enterTopic21() {
    screen.textMode();
    start("");
    help->scan();
    state.curSection = 2;
    state.curItem = 1;
  }
};

TEST_F(HelpTest, ScanSearchesTwoBlocks) {
  screen.textMode();
  start("");
  // Topic 21 begins in the first block and ends in the second; 22 ends
  // beyond the second block; 23 lies wholly in the second.
  std::string doc =
      "\xAE"
      "21 a\r\n" +
      std::string(70000, 'x') +
      "\xAF"
      "21\r\n\xAE"
      "23\r\n\xAF"
      "23" +
      "\xAE"
      "22\r\n" +
      std::string(60000, 'y') +
      "\xAF"
      "22\r\n";
  writeFile("KALMIRO.DOC", doc);
  state.programDir = dir.string() + "/";
  state.curSection = 4;
  help->scan();
  EXPECT_EQ(index(2, 1, 1), 1);
  EXPECT_EQ(index(2, 1, 2), doc.find("\xAF"
                                     "21") +
                                1);
  EXPECT_EQ(index(2, 3, 1), doc.find("\xAE"
                                     "23") +
                                1);
  EXPECT_GT(index(2, 2, 1), 60000);
  EXPECT_EQ(index(2, 2, 2), 0);
  EXPECT_EQ(index(0, 1, 1), 0);
  EXPECT_EQ(state.curSection, 4);
  // Progress stars at row s + 3, column i.
  EXPECT_EQ(part(now(5), 1, 3), "***");
  // The index file holds the 192 numbers, read back at the next start.
  ASSERT_TRUE(fs::exists("KALMIRO.HLP"));
  EXPECT_EQ(readItems("KALMIRO.HLP", 1 << 20).items.size(), 192u);
  Help restarted(screen, *keyboard, state, messages, *files);
  restarted.checkIndex();
  EXPECT_EQ(restarted.index(), help->index());
}

TEST_F(HelpTest, StartUpRebuildsAnIndexThatDoesNotFitTheText) {
  screen.textMode();
  start("");
  makeDoc({{"01", "keys\n"}});
  help->scan();
  const std::vector<std::string> scanned = readItems("KALMIRO.HLP", 1 << 20).items;
  ASSERT_EQ(scanned.size(), 192u);
  ASSERT_EQ(scanned[helpIndexSlot(0, 1, 1)], "1");
  const auto docTime = fs::last_write_time("KALMIRO.DOC");
  // An index whose topic 01 starts at `start` (the scanned one otherwise).
  auto startingAt = [&](const char* start) {
    std::vector<std::string> items = scanned;
    items[helpIndexSlot(0, 1, 1)] = start;
    return items;
  };
  std::vector<std::string> oversized = scanned;
  oversized.push_back(std::string(70000, '0'));
  struct Case {
    const char* what;
    std::vector<std::string> items;  // empty: no index file
    bool older;                      // older than the documentation
    bool rebuilt;
  } cases[] = {
      {"current and fitting", scanned, false, false},
      {"missing", {}, false, true},
      {"short", std::vector<std::string>(20, "5"), false, true},
      {"not numbers", std::vector<std::string>(192, "x"), false, true},
      {"older than the documentation", std::vector<std::string>(192, "0"), true, true},
      {"larger than 64 KiB", oversized, false, true},
      // Well-formed and newer than the text, but not pointing at its marker.
      {"past the end of the text", startingAt("5000"), false, true},
      {"1e300", startingAt("1e300"), false, true},
      {"at another byte", startingAt("2"), false, true},
      {"at the end marker", startingAt("14"), false, true},
      {"not a whole number", startingAt("1.5"), false, true},
      {"negative", startingAt("-1"), false, true},
  };
  for (const Case& c : cases) {
    fs::remove("KALMIRO.HLP");
    if (!c.items.empty()) writeItems("KALMIRO.HLP", c.items);
    if (c.older) fs::last_write_time("KALMIRO.HLP", docTime - std::chrono::seconds(10));
    screen.textMode();
    Help restarted(screen, *keyboard, state, messages, *files);
    restarted.checkIndex();
    EXPECT_EQ(now(1).find("Scanning") != std::string::npos, c.rebuilt) << c.what;
    EXPECT_EQ(restarted.index(), help->index()) << c.what;
    EXPECT_EQ(readItems("KALMIRO.HLP", 1 << 20).items, c.rebuilt ? scanned : c.items) << c.what;
  }
}

// Past the end, the index sent the viewer to read nothing: a blank page.
TEST_F(HelpTest, IndexPastTheTextIsRebuiltBeforeTheTopicIsShown) {
  makeDoc({{"21", "prime help\n"}});
  enterTopic21();
  std::vector<std::string> items(192, "0");
  items[helpIndexSlot(2, 1, 1)] = "5000";
  items[helpIndexSlot(2, 1, 2)] = "5100";
  writeItems("KALMIRO.HLP", items);
  help->checkIndex();
  screen.text(1);
  start("{F2}{Esc}x");
  run([&] { keyboard->getkey(); });
  EXPECT_EQ(part(shown(1, 4), 6, 10), "prime help");
}

TEST_F(HelpTest, KeyboardPageAndItsTopic) {
  makeDoc({{"01", "About the keyboard\nsecond line\n"}});
  screen.text(1);
  screen.disp(10, 10, "the mask", 'n');
  const std::string before = display.screenText();
  start("");
  help->scan();
  screen.text(1);
  screen.disp(10, 10, "the mask", 'n');
  start("{F1}{F2}{Esc}{Esc}x");
  int key = 0;
  run([&] { key = keyboard->getkey(); });
  EXPECT_EQ(key, 'x');
  // Before F2: the keyboard page at rows 3..23 from column 6.
  EXPECT_EQ(part(shown(1, 3), 6, 50), "                    K E Y B O A R D   L A Y O U T ");
  EXPECT_EQ(
      part(shown(1, 4), 6, 72), std::string() + [] {
        std::string line;
        for (int i = 0; i < 70; ++i) line += "─";
        return line;
      }() + "  ");
  EXPECT_EQ(part(shown(1, 5), 6, 72),
            "F1  = displays this help page     │       ESC    = M A I N   M E N U    ");
  // This row is one column shorter than the others.
  EXPECT_EQ(part(shown(1, 14), 6, 71),
            "F10 = hardcopy 2 (siehe Install.) │ ↑↓ <─ ─>    = switch field         ");
  EXPECT_EQ(part(shown(1, 19), 6, 72),
            "───────────────────────────────── │  ↑ and ↓     = switch field         ");
  EXPECT_EQ(part(shown(1, 22), 6, 72),
            "  Alt F10   R10                   │ End          = end of field         ");
  EXPECT_NE(shown(1, 1).find("H E L P"), std::string::npos);
  EXPECT_NE(shown(1, 25).find("ESC = Quit HELP"), std::string::npos);
  // F2 there: section 0 topic 1, without its 7-character margin.
  EXPECT_EQ(part(shown(2, 4), 6, 20), "About the keyboard  ");
  EXPECT_EQ(part(shown(2, 5), 6, 11), "second line");
  // ESC goes back to the keyboard page, the next ESC to the mask.
  EXPECT_EQ(shown(3, 5), shown(1, 5));
  EXPECT_EQ(display.screenText(), before);
  EXPECT_EQ(state.helpContext, 0);
  EXPECT_EQ(state.keyCode, 'x');
}

TEST_F(HelpTest, EditorHelpIsSectionZeroTopicTwo) {
  makeDoc({{"02", "editor help\n"}, {"21", "topic help\n"}});
  enterTopic21();
  screen.text(1);
  start("{F5}{F1}{Esc}{F2}{Esc}{Esc}x");
  run([&] { keyboard->getkey(); });
  EXPECT_EQ(part(shown(2, 4), 6, 11), "editor help");
  EXPECT_EQ(part(shown(4, 4), 6, 11), "editor help");
  EXPECT_NE(shown(5, 1).find("E D I T O R"), std::string::npos);
  EXPECT_EQ(state.helpContext, 0);
}

TEST_F(HelpTest, TwentyLinesScrollNineteenDoNot) {
  makeDoc({{"21", numbered(20)}, {"22", numbered(19)}});
  enterTopic21();
  screen.text(1);
  start("{F2}{Down}{PgDn}{End}{Up}{Home}{Esc}x");
  run([&] { keyboard->getkey(); });
  ASSERT_FALSE(scriptEnded);
  // Key n is read with screen n on show.
  const size_t down = 2, pgdn = 3, end = 4, up = 5;
  EXPECT_EQ(part(shown(1, 3), 77, 3), "┌─┐");
  EXPECT_EQ(part(shown(1, 4), 77, 3), "│▓│");
  EXPECT_EQ(part(shown(1, 23), 77, 3), "└─┘");
  EXPECT_EQ(part(shown(1, 4), 6, 7), "line 1 ");
  EXPECT_EQ(part(shown(1, 22), 6, 7), "line 19");
  // Down scrolls by one line and moves the bar to the end.
  EXPECT_EQ(part(shown(down, 4), 6, 7), "line 2 ");
  EXPECT_EQ(part(shown(down, 22), 6, 7), "line 20");
  EXPECT_EQ(part(shown(down, 22), 77, 3), "│▓│");
  // PgDn and End at the end change nothing; Up goes back one line.
  EXPECT_EQ(shown(pgdn, 4), shown(down, 4));
  EXPECT_EQ(frontend->screens[end], frontend->screens[down]);
  EXPECT_EQ(frontend->screens[up], frontend->screens[1]);

  state.curItem = 2;
  screen.text(1);
  start("{F2}{Down}{PgDn}{End}{Esc}x");
  run([&] { keyboard->getkey(); });
  ASSERT_FALSE(scriptEnded);
  EXPECT_EQ(part(shown(1, 3), 77, 3), "   ");
  EXPECT_EQ(part(shown(1, 22), 6, 7), "line 19");
  EXPECT_EQ(frontend->screens[4], frontend->screens[1]);  // only ESC acts
}

TEST_F(HelpTest, MissingTopicsAndFilesGiveMessages) {
  screen.textMode();
  state.curSection = 2;
  state.curItem = 1;
  struct Case {
    const char* what;
    const char* doc;  // nullptr: no documentation file
    const char* message;
  } cases[] = {
      {"no markers", "just some text\r\nwithout markers\r\n", "No help available"},
      {"end before start",
       "\xAF"
       "21\r\n\xAE"
       "21 text\r\n",
       "No help available"},
      {"no file", nullptr, "File ./KALMIRO.DOC not found"},
  };
  for (const Case& c : cases) {
    fs::remove("KALMIRO.DOC");
    state.programDir = "./";
    if (c.doc != nullptr) writeFile("KALMIRO.DOC", c.doc);
    start("{Enter}");  // for the message of a missing file
    help->scan();
    screen.text(1);
    const std::string before = display.screenText();
    start("{F2}{Enter}x");
    int key = 0;
    run([&] { key = keyboard->getkey(); });
    EXPECT_EQ(key, 'x') << c.what;
    EXPECT_NE(shown(1, 13).find(c.message), std::string::npos) << c.what << ": " << shown(1, 13);
    EXPECT_EQ(display.screenText(), before) << c.what;
  }
}

// Documentation written elsewhere may end its lines in LF or CR alone.
TEST_F(HelpTest, TopicLinesEndInCrLfLfOrCr) {
  const std::string doc = assembleDoc({{"21", "first line\n  second line\n"}});
  for (const char* end : {"\r\n", "\n", "\r"}) {
    std::string text;
    for (char c : doc)
      if (c == '\n')
        continue;
      else if (c == '\r')
        text += end;
      else
        text += c;
    writeFile("KALMIRO.DOC", text);
    state.programDir = dir.string() + "/";
    enterTopic21();
    screen.text(1);
    start("{F2}{Esc}x");
    run([&] { keyboard->getkey(); });
    EXPECT_EQ(state.listText,
              (std::vector<std::string>{field("first line", 70), field("  second line", 70)}))
        << testing::PrintToString(std::string(end));
    EXPECT_EQ(part(shown(1, 5), 6, 13), "  second line");
  }
}

// The documentation is read only in its first 120000 bytes; a file of more
// than 1 MiB is refused with a message instead of being taken for one.
TEST_F(HelpTest, DocumentationOverOneMebibyteIsRefused) {
  const std::string doc = assembleDoc({{"21", "prime help\n"}});
  for (size_t size : {size_t{1} << 20, (size_t{1} << 20) + 1}) {
    const bool refused = size > (size_t{1} << 20);
    makeDoc({});
    writeFile("KALMIRO.DOC", doc + std::string(size - doc.size(), ' '));
    screen.textMode();
    start("{Enter}");  // for the message of a refused file
    Help fresh(screen, *keyboard, state, messages, *files);
    fresh.scan();
    EXPECT_EQ(fresh.index()[helpIndexSlot(2, 1, 1)], refused ? 0 : 1) << size;
    EXPECT_EQ(frontend->screens.size(), refused ? 1u : 0u) << size;
    if (refused) {
      EXPECT_NE(shown(0, 13).find("Wrong file type"), std::string::npos) << shown(0, 13);
    }
  }
}

TEST_F(HelpTest, HelpOverAGraphicComesBack) {
  makeDoc({{"21", "graphic help\n"}});
  enterTopic21();
  state.graphicsMode = "VGA";
  screen.openFixedWindows();
  screen.graphik();
  display.graphics().setColour(4);
  display.graphics().fillRect(100, 100, 300, 200);
  const auto picture = display.graphics().framebuffer().pixels();
  start("{F2}{Esc}x");
  run([&] { keyboard->getkey(); });
  EXPECT_EQ(part(shown(1, 4), 6, 12), "graphic help");
  EXPECT_TRUE(frontend->existing[1]);  // HELP.TEMP while the page is shown
  EXPECT_TRUE(display.graphicsShown());
  EXPECT_EQ(display.graphics().framebuffer().pixels(), picture);
  EXPECT_FALSE(fs::exists("HELP.TEMP"));

  // A file of the user's under the name stays as it is: the picture waits
  // in memory instead.
  writeFile("HELP.TEMP", "the user's file");
  display.graphics().fillRect(120, 120, 200, 160);
  const auto second = display.graphics().framebuffer().pixels();
  start("{F2}{Esc}x");
  run([&] { keyboard->getkey(); });
  EXPECT_EQ(part(shown(1, 4), 6, 12), "graphic help");
  EXPECT_EQ(display.graphics().framebuffer().pixels(), second);
  EXPECT_EQ(readFile("HELP.TEMP"), "the user's file");
}

TEST_F(HelpTest, ListViewerShowsTextFiles) {
  screen.text(1);
  std::string text;
  for (int i = 1; i <= 30; ++i) text += "number " + std::to_string(i) + "\r\n";
  writeFile("PRIM.TXT", text + std::string(100, 'z'));
  start("{End}{Esc}");
  help->aload("PRIM.TXT");
  EXPECT_EQ(state.listText.size(), 31u);
  EXPECT_EQ(state.listText[30], std::string(70, 'z'));  // cut to 70 characters
  EXPECT_NE(shown(0, 1).find("L I S T"), std::string::npos);
  EXPECT_NE(shown(0, 25).find("ESC = Quit LIST"), std::string::npos);
  EXPECT_EQ(part(shown(1, 4), 6, 10), "number 13 ");
  EXPECT_EQ(part(shown(1, 22), 6, 70), std::string(70, 'z'));

  start("{Enter}");
  help->aload("nothing.txt");
  EXPECT_NE(shown(0, 13).find("File nothing.txt not found"), std::string::npos) << shown(0, 13);

  // A FIFO under the name is refused without waiting for a writer.
  ASSERT_EQ(::mkfifo("PIPE.TXT", 0600), 0);
  start("{Enter}");
  help->aload("PIPE.TXT");
  EXPECT_NE(shown(0, 13).find("Wrong file type"), std::string::npos) << shown(0, 13);
  EXPECT_EQ(frontend->screens.size(), 1u);  // the message only, no viewer

  // A line of megabytes is cut as it is read; the next line follows.
  writeFile("LONG.TXT", std::string(3 << 20, 'y') + "\r\nnext\r\n");
  start("{Esc}");
  help->aload("LONG.TXT");
  EXPECT_EQ(state.listText, (std::vector<std::string>{std::string(70, 'y'), field("next", 70)}));
}

}  // namespace
}  // namespace kalmiro
