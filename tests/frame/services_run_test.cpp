// The function-key services inside a real topic: keyboard page, context
// help, data files and the editor, driven through the program with key
// scripts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/program_run.h"

namespace kalmiro {
namespace {

namespace fs = std::filesystem;
using testing_support::freshDir;
using testing_support::ProgramRun;
using testing_support::runProgram;

// Types `keys` in the folder `dir` (a fresh one named after `name` when
// empty); the run must end normally.
ProgramRun run(const std::string& name, const std::string& keys, fs::path dir = {}) {
  ProgramRun done = runProgram(dir.empty() ? freshDir("services_" + name) : dir, keys);
  EXPECT_EQ(done.status, 0) << keys << ": " << done.err;
  return done;
}

constexpr const char* kPrimeMask = "{Right}{Enter}";

TEST(ServicesInATopic, KeyboardPageAndGeneralHelp) {
  ProgramRun r = run("f1", std::string(kPrimeMask) +
                               "{snap mask}{F1}{snap keys}{F2}{snap general}{Esc}{snap back}"
                               "{Esc}{snap again}");
  EXPECT_EQ(r.row("keys", 3),
            "                         K E Y B O A R D   L A Y O U T                          ");
  EXPECT_EQ(r.row("keys", 9),
            "     F5  = text editor                 │ Ctrl Y       = clear input field       ");
  EXPECT_EQ(r.row("keys", 16),
            "     Shift F1    store input data in   │ End          = last field              ");
  EXPECT_EQ(r.row("keys", 25),
            "                                ESC = Quit HELP                                 ");
  EXPECT_NE(r.row("keys", 1).find("H E L P"), std::string::npos);
  // F2 on the keyboard page: section 0 topic 1 of the documentation.
  EXPECT_EQ(r.row("general", 4).substr(0, 29), "     KEYBOARD AND INPUT MASKS");
  EXPECT_EQ(r.snap("back"), r.snap("keys"));
  EXPECT_EQ(r.snap("again"), r.snap("mask"));
}

TEST(ServicesInATopic, TopicHelpScrolls) {
  ProgramRun r = run("f2", std::string(kPrimeMask) +
                               "{F2}{snap top}{Down}{snap down}{End}{snap end}{PgDn}{snap pgdn}"
                               "{Up}{snap up}{Esc}{snap mask}");
  EXPECT_EQ(r.row("top", 4).substr(0, 18), "     PRIME NUMBERS");
  EXPECT_NE(r.row("top", 3).find("┌─┐"), std::string::npos);
  EXPECT_NE(r.row("top", 4).find("│▓│"), std::string::npos);
  // Down: line 2 is now at the top.
  EXPECT_EQ(r.row("down", 4).substr(0, 76), r.row("top", 5).substr(0, 76));
  EXPECT_NE(r.row("end", 22).find("│▓│"), std::string::npos);
  // PgDn at the end changes nothing; Up scrolls back one line.
  EXPECT_EQ(r.snap("pgdn"), r.snap("end"));
  EXPECT_EQ(r.row("up", 5).substr(0, 76), r.row("end", 4).substr(0, 76));
  EXPECT_NE(r.row("mask", 4).find("Prime numbers from"), std::string::npos);
}

TEST(ServicesInATopic, SavedMaskLoadsInTheNextRun) {
  // Bounds 360 and 400 saved as ab.DAT, then loaded by a second run.
  ProgramRun save = run("f3f4", std::string(kPrimeMask) + "360{Enter}400{F3}{snap save}ab{Enter}");
  ASSERT_TRUE(fs::exists(save.dir / "ab.DAT"));
  EXPECT_NE(save.row("save", 20).find("save data in file :   [        .DAT]"), std::string::npos)
      << save.row("save", 20);
  ProgramRun load =
      run("f3f4", std::string(kPrimeMask) + "{F4}{snap list}{Enter}{PgDn}{snap result}", save.dir);
  EXPECT_NE(load.row("list", 7).find("│  │ AB.DAT       "), std::string::npos)
      << load.row("list", 7);
  EXPECT_EQ(load.row("result", 4).substr(0, 24), "     367 373 379 383 389");
}

TEST(ServicesInATopic, EditorOverAMask) {
  ProgramRun r = run("f5", std::string(kPrimeMask) +
                               "{snap mask}{F5}{Down}note{snap typing}{Esc}"
                               "{snap after}");
  EXPECT_EQ(r.row("typing", 4).substr(0, 6), "  note");
  EXPECT_NE(r.row("typing", 1).find("E D I T O R"), std::string::npos);
  EXPECT_EQ(r.snap("after"), r.snap("mask"));
}

TEST(ServicesInATopic, DocumentationFromTheCommandLineDirectory) {
  // A directory word names where KALMIRO.DOC is; the index is built there.
  fs::path docs = freshDir("services_docs");
  std::ofstream(docs / "KALMIRO.DOC", std::ios::binary) << "\xAE"
                                                           "21    own text\r\n\xAF"
                                                           "21\r\n";
  ProgramRun r = runProgram(freshDir("services_docs_run"),
                            std::string(kPrimeMask) + "{F2}{snap help}", {docs.string() + "/"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.row("help", 4).substr(0, 13), "     own text");
  EXPECT_TRUE(fs::exists(docs / "KALMIRO.HLP"));
  EXPECT_FALSE(fs::exists(r.dir / "KALMIRO.HLP"));
}

}  // namespace
}  // namespace kalmiro
