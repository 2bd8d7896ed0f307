// Mask data files (F3/F4), the file dialogue, item streams and screen files.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>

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

TEST(ItemFile, RoundTripKeepsAnyBytes) {
  fs::path file = testing_support::tempDir("items") / "x.DAT";
  fs::create_directories(file.parent_path());
  const std::vector<std::string> items = {"", "12", std::string("a\nb\0c", 5), "-3.5e7"};
  writeItems(file, items);
  ItemReadResult back = readItems(file, 1 << 20);
  EXPECT_TRUE(back.complete);
  EXPECT_EQ(back.items, items);
  fs::remove_all(file.parent_path());
}

TEST(ItemFile, DamagedFilesGiveWhatTheyHold) {
  fs::path dir = testing_support::tempDir("items_damaged");
  fs::create_directories(dir);
  writeItems(dir / "good", {"one", "two", "twelve bytes"});
  const std::string good = readFile(dir / "good");
  struct Case {
    const char* what;
    std::string bytes;
    size_t items;
  } cases[] = {
      {"cut inside the last item", good.substr(0, good.size() - 3), 2},
      {"cut inside a length", good.substr(0, good.find("12\n") + 1), 2},
      {"length larger than the file", good.substr(0, good.find("3\none")) + "99999999\nx", 0},
      {"length not a number", good.substr(0, good.find("3\none")) + "zz\none\n", 0},
  };
  for (const Case& c : cases) {
    writeFile(dir / "f", c.bytes);
    ItemReadResult result = readItems(dir / "f", 1 << 20);
    EXPECT_FALSE(result.complete) << c.what;
    EXPECT_EQ(result.items.size(), c.items) << c.what;
  }
  writeFile(dir / "f", "not a data file\n");
  try {
    readItems(dir / "f", 1 << 20);
    ADD_FAILURE() << "no error for a foreign file";
  } catch (const Error& error) {
    EXPECT_EQ(error.number(), Error::kWrongFileType);
  }
  try {
    readItems(dir / "missing", 1 << 20);
    ADD_FAILURE() << "no error for a missing file";
  } catch (const Error& error) {
    EXPECT_EQ(error.number(), Error::kFileNotFound);
  }
  fs::remove_all(dir);
}

TEST(ItemFile, TakenTemporaryNamesAreSkipped) {
  fs::path dir = testing_support::tempDir("items_taken");
  fs::create_directories(dir);
  writeItems(dir / "keep.DAT", {"old"});
  // Whatever carries the writer's temporary name is another's and stays.
  const std::string base = "keep.DAT.~" + std::to_string(::getpid());
  writeFile(dir / base, "someone's file");
  fs::create_directories(dir / (base + "1"));
  writeItems(dir / "keep.DAT", {"new"});
  EXPECT_EQ(readItems(dir / "keep.DAT", 1 << 20).items, std::vector<std::string>{"new"});
  EXPECT_EQ(readFile(dir / base), "someone's file");
  EXPECT_TRUE(fs::is_directory(dir / (base + "1")));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), {}), 3);
  fs::remove_all(dir);
}

TEST(ItemFile, NoRoomLeavesTheOldFileAndNoTemporary) {
  fs::path dir = testing_support::tempDir("items_full");
  fs::create_directories(dir);
  writeItems(dir / "keep.DAT", {"old"});
  // A file size limit makes the write run out of room as a full disk does.
  struct rlimit old {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old;
  small.rlim_cur = 64;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  int number = 0;
  try {
    writeItems(dir / "keep.DAT", {std::string(1000, 'n')});
  } catch (const Error& error) {
    number = error.number();
  }
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(number, Error::kDiskFull);
  EXPECT_EQ(readItems(dir / "keep.DAT", 1 << 20).items, std::vector<std::string>{"old"});
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
  fs::remove_all(dir);
}

// What the user may not write, or what is no file at all, keeps its name:
// the rename that completes a write would otherwise go over it.
TEST(ItemFile, WhatMayNotBeWrittenIsNotReplaced) {
  fs::path dir = testing_support::tempDir("items_protected");
  fs::create_directories(dir);
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> make;
    int error;
  } cases[] = {
      {"read-only file",
       [](const fs::path& p) {
         writeItems(p, {"old"});
         fs::permissions(p, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
       },
       Error::kFileIo},
      {"FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
       Error::kWrongFileType},
      {"directory", [](const fs::path& p) { fs::create_directory(p); }, Error::kWrongFileType},
  };
  for (const Case& c : cases) {
    fs::path file = dir / "x.DAT";
    c.make(file);
    const fs::file_status before = fs::status(file);
    const std::string bytes = fs::is_regular_file(file) ? readFile(file) : "";
    int number = 0;
    try {
      writeItems(file, {"new"});
    } catch (const Error& error) {
      number = error.number();
    }
    EXPECT_EQ(number, c.error) << c.what;
    EXPECT_EQ(fs::status(file).type(), before.type()) << c.what;
    EXPECT_EQ(fs::status(file).permissions(), before.permissions()) << c.what;
    if (fs::is_regular_file(file)) {
      EXPECT_EQ(readFile(file), bytes) << c.what;
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1) << c.what;
    fs::remove_all(file);
  }
  fs::remove_all(dir);
}

// A file whose mode lets someone write it, but not this user: only access()
// tells. Root may write anything, so the writer is then an unprivileged
// user in a folder everyone may write, where the rename itself would work.
TEST(ItemFile, AFileOfAnotherUserIsNotReplaced) {
  fs::path dir = testing_support::tempDir("items_other_user");
  fs::create_directories(dir);
  fs::permissions(dir, fs::perms::all);
  const bool root = ::geteuid() == 0;
  fs::path file = dir / "x.DAT";
  writeItems(file, {"old"});
  // Root's file, writable by root only; or one's own file that its group and
  // others may write but its owner may not.
  ::chmod(file.c_str(), root ? 0644 : 0066);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (root && (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
      ::_exit(100);
    int number = 0;
    try {
      writeItems(file, {"new"});
    } catch (const Error& error) {
      number = error.number();
    }
    ::_exit(number == Error::kFileIo ? 0 : number == 0 ? 1 : 2);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_NE(WEXITSTATUS(status), 100) << "could not become an unprivileged user";
  EXPECT_EQ(WEXITSTATUS(status), 0) << (WEXITSTATUS(status) == 1 ? "replaced" : "another error");
  ::chmod(file.c_str(), 0644);
  EXPECT_EQ(readItems(file, 1 << 20).items, std::vector<std::string>{"old"});
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
  fs::remove_all(dir);
}

TEST(ItemFile, FileNamesOfTheDialogue) {
  for (const char* name : {"ab", "a_1", "12345678", "z"}) EXPECT_TRUE(validStem(name)) << name;
  for (const char* name : {"", "123456789", "AB", "a*b", "../x", "a/b", "a b", "a.b"})
    EXPECT_FALSE(validStem(name)) << name;
}

struct DataFileTest : ServicesFixture {
  // A mask of `lines` lines of two integer fields.
  void buildMask(int lines) {
    mask->cm();
    for (int line = 1; line <= lines; ++line) mask->say(2 + 2 * line, 6, "a = %%%%   b = %%%%");
  }
};

TEST_F(DataFileTest, SaveThreeLinesLoadIntoFour) {
  screen.textMode();
  start("{F3}ab{Enter}{PgDn}");
  buildMask(3);
  MaskData three(3, 2);
  for (int i = 0; i < 6; ++i) three.text(i / 2 + 1, i % 2 + 1) = std::to_string(i + 1);
  run([&] { mask->rm(three); });
  ASSERT_FALSE(scriptEnded);
  // The save dialogue as it waited for the first letter.
  EXPECT_EQ(part(shown(1, 4), 6, 4), "┌───");
  EXPECT_EQ(part(shown(1, 5), 10, 17), "files available :");
  EXPECT_EQ(part(shown(1, 7), 11, 14), "No files found");
  EXPECT_EQ(part(shown(1, 20), 10, 36), "save data in file :   [        .DAT]");
  EXPECT_EQ(part(shown(1, 22), 6, 4), "╘═══");
  ASSERT_TRUE(fs::exists("ab.DAT"));
  EXPECT_EQ(readItems("ab.DAT", 1 << 20).items,
            (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
  // The mask is back after the dialogue.
  EXPECT_EQ(part(now(4), 6, 4), "a = ");

  start("{F4}{Enter}{PgDn}");
  buildMask(4);
  MaskData four(4, 2);
  four.text(4, 1) = "7";
  four.text(4, 2) = "8";
  run([&] { mask->rm(four); });
  ASSERT_FALSE(scriptEnded);
  EXPECT_EQ(part(shown(1, 7), 11, 12), "AB.DAT      ");
  for (int i = 0; i < 8; ++i) EXPECT_EQ(four.value(i / 2 + 1, i % 2 + 1), i + 1) << i;
}

TEST_F(DataFileTest, ChoosingAmongSeveralFiles) {
  screen.textMode();
  for (const char* name : {"a.DAT", "b.DAT", "c.DAT", "d.DAT", "e.DAT", "f.DAT"})
    writeItems(name, {name});
  writeItems("other.TXT", {"x"});
  struct Case {
    const char* keys;
    const char* chosen;
  } cases[] = {
      {"{Enter}", "a.DAT"},
      {"{Right}{Right}{PgDn}", "c.DAT"},
      {"{Left}{Enter}", "f.DAT"},
      {"{Down}{Enter}", "e.DAT"},
      {"{Down}{Down}{Enter}", "e.DAT"},  // a second Down would leave the list
      {"{Down}{Up}{Up}{PgUp}", "a.DAT"},
  };
  for (const Case& c : cases) {
    start(c.keys);
    int count = 0;
    run([&] { count = files->getfile(0, "DAT"); });
    EXPECT_EQ(count, 6) << c.keys;
    EXPECT_EQ(state.lastFileName, c.chosen) << c.keys;
  }
  // Four names to a row, upper-cased; other extensions are not listed.
  EXPECT_EQ(part(shown(0, 7), 11, 54), "A.DAT           B.DAT           C.DAT           D.DAT ");
  EXPECT_EQ(part(shown(0, 8), 11, 24), "E.DAT           F.DAT   ");
}

TEST_F(DataFileTest, OnlyFortyFourFilesAreListed) {
  screen.textMode();
  for (int i = 1; i <= 46; ++i) {
    std::string name = "f" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".DAT";
    writeItems(name, {name});
  }
  // Left from the first name wraps to the last one listed, not the last file.
  start("{Left}{Enter}");
  int count = 0;
  run([&] { count = files->getfile(0, "DAT"); });
  EXPECT_EQ(count, 46);
  EXPECT_EQ(state.lastFileName, "f44.DAT");
  EXPECT_EQ(part(shown(0, 17), 59, 7), "F44.DAT");
  EXPECT_EQ(part(shown(0, 18), 11, 7), "───────");  // the frame, no 45th name
}

TEST_F(DataFileTest, EscKeepsTheMaskAndNamesAreKeptAsTyped) {
  screen.textMode();
  // No files: the load dialogue says so, ESC leaves it and the mask goes on.
  start("{F4}{Esc}{snap esc}{PgDn}");
  buildMask(1);
  MaskData data(1, 2);
  data.text(1, 1) = "5";
  run([&] { mask->rm(data); });
  ASSERT_FALSE(scriptEnded);
  EXPECT_EQ(part(shown(1, 7), 11, 14), "No files found");
  EXPECT_EQ(data.value(1, 1), 5);

  // A name is kept as typed: "a2b" is no product "a2*b".
  start("{F3}a2b{Enter}{snap saved}{PgDn}");
  buildMask(1);
  run([&] { mask->rm(data); });
  EXPECT_EQ(shown(5, 13).find("Improper input"), std::string::npos) << shown(5, 13);
  EXPECT_TRUE(fs::exists("a2b.DAT"));
}

TEST_F(DataFileTest, DamagedDataFilesGiveAMessage) {
  screen.textMode();
  writeFile("bad.DAT", "hello, no items here");
  start("{F4}{Enter}{Enter}{Esc}{snap esc}{PgDn}");
  buildMask(2);
  MaskData data(2, 2);
  data.text(1, 1) = "9";
  run([&] { mask->rm(data); });
  ASSERT_FALSE(scriptEnded);
  EXPECT_NE(shown(2, 13).find("Wrong file type"), std::string::npos) << shown(2, 13);
  EXPECT_EQ(data.value(1, 1), 9);

  // A file with a good header and a damaged body is not loaded at all: the
  // message, then the dialogue again, and the mask keeps its texts.
  fs::remove("bad.DAT");
  writeItems("cut.DAT", {"11", "22", "33"});
  std::string bytes = readFile("cut.DAT");
  const std::string damaged[] = {bytes.substr(0, bytes.size() - 2),  // cut inside an item
                                 bytes.substr(0, bytes.size() - 5) + "x\n3\n33\n"};  // bad length
  for (const std::string& body : damaged) {
    writeFile("cut.DAT", body);
    start("{F4}{Enter}{Enter}{Esc}{snap esc}{PgDn}");  // the snap stops ESC draining PgDn
    buildMask(2);
    data.text(1, 1) = "9";
    data.text(1, 2) = "8";
    data.text(2, 1) = "4";
    run([&] { mask->rm(data); });
    ASSERT_FALSE(scriptEnded);
    EXPECT_NE(shown(2, 13).find("Wrong file type"), std::string::npos) << shown(2, 13);
    EXPECT_EQ(part(shown(3, 5), 10, 17), "files available :");  // the dialogue again
    EXPECT_EQ(part(shown(3, 7), 11, 12), "CUT.DAT     ");
    EXPECT_EQ(data.value(1, 1), 9);
    EXPECT_EQ(data.value(1, 2), 8);
    EXPECT_EQ(data.value(2, 1), 4);
  }
}

TEST_F(DataFileTest, PrinterDriverNames) {
  screen.textMode();
  writeItems("epson.drv", {"driver"});
  state.lastFileName = "epson.drv,hp.drv";
  start("{PgDn}");
  int count = 0;
  run([&] { count = files->getfile(3, "drv"); });
  EXPECT_EQ(count, 1);
  EXPECT_EQ(state.lastFileName, "epson.drv,hp.drv");
  EXPECT_EQ(part(shown(0, 20), 10, 58),
            "printer driver   F9: [epson   .drv]    F10: [hp      .drv]");
  start("ibm{PgDn}");
  run([&] { files->getfile(3, "drv"); });
  EXPECT_EQ(state.lastFileName, "ibm.drv,hp.drv");
}

struct ScreenFileTest : ServicesFixture {
  Graphics& g() { return display.graphics(); }
  void graphicsScreen() {
    state.graphicsMode = "VGA";
    screen.openFixedWindows();
    screen.graphik();
    g().selectWindow(0);
    g().setWorld(0, 1, 0, 1);
    g().setColour(4);
    g().fillRect(0.2, 0.2, 0.5, 0.6);
    screen.disp(10, 10, "kept text", 'S');
  }
  std::vector<uint8_t> picture() { return g().framebuffer().pixels(); }
  void paintOver() {
    g().selectWindow(0);
    g().setWorld(0, 1, 0, 1);
    g().setColour(2);
    g().fillRect(0.3, 0.3, 0.8, 0.7);
  }
  // Types `loadKeys` and a "y": the load is refused with "Wrong file type",
  // the box takes one key, the "y" comes through and the picture stays.
  void expectRefusedLoad(const std::string& loadKeys) {
    const auto before = picture();
    start(loadKeys + "y");
    int key = 0;
    run([&] { key = keyboard->getkey(); });
    EXPECT_EQ(key, 'y');
    EXPECT_NE(shown(1, 13).find("Wrong file type"), std::string::npos) << shown(1, 13);
    EXPECT_EQ(picture(), before);
  }
};

TEST_F(ScreenFileTest, ShiftSavesAltRestoresCtrlOverlays) {
  graphicsScreen();
  const auto original = picture();
  start("{S-F3}x");
  int key = 0;
  run([&] { key = keyboard->getkey(); });
  EXPECT_EQ(key, 'x');
  ASSERT_TRUE(fs::exists("KA3.SCR"));
  EXPECT_EQ(picture(), original);  // saving leaves the picture (and its bars) alone

  paintOver();
  ASSERT_NE(picture(), original);
  start("{A-F3}y");
  run([&] { key = keyboard->getkey(); });
  EXPECT_EQ(key, 'y');
  EXPECT_EQ(picture(), original);

  // Ctrl F3 combines by OR: colour 2 over colour 4 gives 6.
  paintOver();
  start("{C-F3}z");
  run([&] { key = keyboard->getkey(); });
  EXPECT_EQ(key, 'z');
  const Framebuffer& fb = g().framebuffer();
  EXPECT_EQ(fb.at(640 * 35 / 100, 480 - 480 * 45 / 100), 6);
}

TEST_F(ScreenFileTest, DamagedOrForeignScreenFilesLeaveThePicture) {
  graphicsScreen();
  start("{S-F4}x");
  run([&] { keyboard->getkey(); });
  std::string bytes = readFile("KA4.SCR");
  writeFile("KA4.SCR", bytes.substr(0, bytes.size() / 2));
  paintOver();
  expectRefusedLoad("{A-F4}{Enter}");

  // A text-screen file does not fit a graphics screen.
  screen.textMode();
  files->bsave("KA5.SCR");
  graphicsScreen();
  const auto graphics = picture();
  start("{A-F5}{Enter}y");
  run([&] { keyboard->getkey(); });
  EXPECT_NE(shown(1, 13).find("Wrong file type"), std::string::npos) << shown(1, 13);
  EXPECT_EQ(picture(), graphics);
}

// Screen files are refused above the size of the largest one the program
// writes, before they are read; every mode's own file is below it.
TEST_F(ScreenFileTest, EachModeLoadsItsOwnFileAndNothingLarger) {
  for (const char* mode : {"HIRES", "EGAHIRES", "HERCULES", "VGA"}) {
    start("");
    graphicsScreen();
    state.graphicsMode = mode;
    screen.graphik();
    ASSERT_EQ(g().modeName(), mode);
    g().setColour(5);
    g().fillRect(0.1, 0.1, 0.4, 0.3);
    const auto drawn = picture();
    files->bsave("KA1.SCR");
    paintOver();
    bool loaded = false;
    run([&] { loaded = files->bload("KA1.SCR", 0); });
    EXPECT_TRUE(loaded) << mode;
    EXPECT_EQ(picture(), drawn) << mode;
  }
  // The VGA file is the largest; one byte more and it is no screen file.
  writeFile("KA1.SCR", readFile("KA1.SCR") + "\n");
  paintOver();
  expectRefusedLoad("{A-F1}{Enter}");
}

TEST_F(ScreenFileTest, TextScreenKeysOnlyWithAFileName) {
  screen.text(1);
  screen.disp(5, 5, "text screen", 'n');
  // Without a file name the shifted keys go back to the caller.
  start("{S-F2}");
  int key = 0;
  run([&] { key = keyboard->getkey(); });
  EXPECT_EQ(key, keys::shiftF(2));
  EXPECT_FALSE(fs::exists("KA2.SCR"));
  // With one (the editor passes its own) they save and load the text screen.
  start("{S-F2}x");
  run([&] { key = keyboard->getkey("EDIT.TMP"); });
  EXPECT_EQ(key, 'x');
  screen.clr(5, 5, 1, 80);
  start("{A-F2}y");
  run([&] { key = keyboard->getkey("EDIT.TMP"); });
  EXPECT_EQ(part(now(5), 5, 11), "text screen");
}

TEST_F(ScreenFileTest, EditorOverAGraphicGivesThePictureBack) {
  graphicsScreen();
  const auto original = picture();
  start("{F5}Hi{Esc}x");
  int key = 0;
  run([&] { key = keyboard->getkey(); });
  EXPECT_EQ(key, 'x');
  ASSERT_GE(frontend->pictures.size(), 4u);
  // While typing, EDIT.TMP holds the picture and the letters are drawn:
  // the cell of column 3, row 5 of the 80 x 50 grid changed with the "H".
  EXPECT_TRUE(frontend->existing[1]);
  const auto& typed = frontend->pictures[2];
  int changed = 0;
  for (int y = 18; y < 40; ++y)
    for (int x = 16; x < 24; ++x) changed += typed[y * 640 + x] != original[y * 640 + x];
  EXPECT_GT(changed, 5);
  EXPECT_EQ(picture(), original);
  EXPECT_FALSE(fs::exists("EDIT.TMP"));
}

TEST_F(ScreenFileTest, EditorOnTheTextScreen) {
  screen.text(1);
  screen.disp(3, 3, "under", 'n');
  const std::string before = display.screenText();
  start("{F5}{BS}ab{BS}c d{Esc}x");
  int key = 0;
  run([&] { key = keyboard->getkey(); });
  EXPECT_EQ(key, 'x');
  const size_t esc = 8;
  // Backspace at column 3 did nothing; Space wrote a blank and moved on.
  EXPECT_EQ(part(shown(esc, 3), 3, 5), "ac dr");
  EXPECT_NE(shown(esc, 1).find("E D I T O R"), std::string::npos);
  EXPECT_NE(shown(esc, 25).find("ESC = Quit editor"), std::string::npos);
  EXPECT_EQ(display.screenText(), before);
}

}  // namespace
}  // namespace kalmiro
