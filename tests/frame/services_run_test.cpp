// The function-key services inside a real topic: keyboard page, context
// help, data files and the editor, driven through the program with key
// scripts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/headless_run.h"

namespace kalmiro {
namespace {

namespace fs = std::filesystem;
using testing_support::freshDir;
using testing_support::readFile;
using testing_support::runKalmiroExe;
using testing_support::screenRows;

fs::path run(const std::string& name, const std::string& keys, fs::path dir = {}) {
  return testing_support::runScript("services_" + name, keys, dir);
}

std::string row(const fs::path& dir, const std::string& snap, int r) {
  std::string rows = screenRows(readFile(dir / (snap + ".txt")), r, r);
  return rows.empty() ? rows : rows.substr(0, rows.size() - 1);
}

constexpr const char* kPrimeMask = "{Right}{Enter}";

TEST(ServicesInATopic, KeyboardPageAndGeneralHelp) {
  fs::path dir = run("f1", std::string(kPrimeMask) +
                               "{snap mask}{F1}{snap keys}{F2}{snap general}{Esc}{snap back}"
                               "{Esc}{snap again}");
  EXPECT_EQ(row(dir, "keys", 3),
            "                         K E Y B O A R D   L A Y O U T                          ");
  EXPECT_EQ(row(dir, "keys", 9),
            "     F5  = text editor                 │ Ctrl Y       = clear input field       ");
  EXPECT_EQ(row(dir, "keys", 16),
            "     Shift F1    store input data in   │ End          = last field              ");
  EXPECT_EQ(row(dir, "keys", 25),
            "                                ESC = Quit HELP                                 ");
  EXPECT_NE(row(dir, "keys", 1).find("H E L P"), std::string::npos);
  // F2 on the keyboard page: section 0 topic 1 of the documentation.
  EXPECT_EQ(row(dir, "general", 4).substr(0, 29), "     KEYBOARD AND INPUT MASKS");
  EXPECT_EQ(readFile(dir / "back.txt"), readFile(dir / "keys.txt"));
  EXPECT_EQ(readFile(dir / "again.txt"), readFile(dir / "mask.txt"));
}

TEST(ServicesInATopic, TopicHelpScrolls) {
  fs::path dir = run("f2", std::string(kPrimeMask) +
                               "{F2}{snap top}{Down}{snap down}{End}{snap end}{PgDn}{snap pgdn}"
                               "{Up}{snap up}{Esc}{snap mask}");
  EXPECT_EQ(row(dir, "top", 4).substr(0, 18), "     PRIME NUMBERS");
  EXPECT_NE(row(dir, "top", 3).find("┌─┐"), std::string::npos);
  EXPECT_NE(row(dir, "top", 4).find("│▓│"), std::string::npos);
  // Down: line 2 is now at the top.
  EXPECT_EQ(row(dir, "down", 4).substr(0, 76), row(dir, "top", 5).substr(0, 76));
  EXPECT_NE(row(dir, "end", 22).find("│▓│"), std::string::npos);
  // PgDn at the end changes nothing; Up scrolls back one line.
  EXPECT_EQ(readFile(dir / "pgdn.txt"), readFile(dir / "end.txt"));
  EXPECT_EQ(row(dir, "up", 5).substr(0, 76), row(dir, "end", 4).substr(0, 76));
  EXPECT_NE(row(dir, "mask", 4).find("Prime numbers from"), std::string::npos);
}

TEST(ServicesInATopic, SavedMaskLoadsInTheNextRun) {
  // Bounds 360 and 400 saved as ab.DAT, then loaded by a second run.
  fs::path dir = run("f3f4", std::string(kPrimeMask) + "360{Enter}400{F3}{snap save}ab{Enter}");
  ASSERT_TRUE(fs::exists(dir / "ab.DAT"));
  EXPECT_NE(row(dir, "save", 20).find("save data in file :   [        .DAT]"), std::string::npos)
      << row(dir, "save", 20);
  run("f3f4", std::string(kPrimeMask) + "{F4}{snap list}{Enter}{PgDn}{snap result}", dir);
  EXPECT_NE(row(dir, "list", 7).find("│  │ AB.DAT       "), std::string::npos)
      << row(dir, "list", 7);
  EXPECT_EQ(row(dir, "result", 4).substr(0, 24), "     367 373 379 383 389");
}

TEST(ServicesInATopic, EditorOverAMask) {
  fs::path dir = run("f5", std::string(kPrimeMask) +
                               "{snap mask}{F5}{Down}note{snap typing}{Esc}"
                               "{snap after}");
  EXPECT_EQ(row(dir, "typing", 4).substr(0, 6), "  note");
  EXPECT_NE(row(dir, "typing", 1).find("E D I T O R"), std::string::npos);
  EXPECT_EQ(readFile(dir / "after.txt"), readFile(dir / "mask.txt"));
}

TEST(ServicesInATopic, DocumentationFromTheCommandLineDirectory) {
  // A directory word names where KALMIRO.DOC is; the index is built there.
  fs::path docs = freshDir("services_docs");
  std::ofstream(docs / "KALMIRO.DOC", std::ios::binary) << "\xAE"
                                                           "21    own text\r\n\xAF"
                                                           "21\r\n";
  fs::path dir = freshDir("services_docs_run");
  ASSERT_EQ(runKalmiroExe(docs.string() + "/ --headless --keys '" + kPrimeMask +
                              "{F2}{snap help}' --snap-dir .",
                          nullptr, dir),
            0);
  EXPECT_EQ(row(dir, "help", 4).substr(0, 13), "     own text");
  EXPECT_TRUE(fs::exists(docs / "KALMIRO.HLP"));
  EXPECT_FALSE(fs::exists(dir / "KALMIRO.HLP"));
}

}  // namespace
}  // namespace kalmiro
