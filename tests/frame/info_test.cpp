// The INFO section through the real program: the two pages, the printer
// installation and the annotation of saved screens.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/graphics.h"
#include "tests/support/golden_image.h"
#include "tests/support/program_run.h"
#include "ui/data_files.h"
#include "ui/screen.h"

namespace kalmiro {
namespace {

namespace fs = std::filesystem;
using testing_support::freshDir;
using testing_support::ProgramRun;
using testing_support::readFile;
using testing_support::runChecked;
using testing_support::runProgram;
using testing_support::writeFile;

// From the start position (INFO item 1) to item `item` and into it.
std::string infoItem(int item) {
  std::string keys;
  for (int i = 1; i < item; ++i) keys += "{Down}";
  return keys + "{Enter}";
}

TEST(InfoPages, ShowTheirTextUntilAKey) {
  ProgramRun run = runChecked("info_pages", infoItem(1) + "{snap general}x{snap menu1}" +
                                                infoItem(2) + "{snap operation}{Esc}{snap menu2}");
  testing_support::expectGoldenText(run.snap("general"), "tests/frame/golden/general_info.txt");
  testing_support::expectGoldenText(run.snap("operation"), "tests/frame/golden/operation.txt");
  // Any key, ESC too, goes back to the menu on the same item.
  EXPECT_NE(run.row("menu1", 9).find("║ INFO ║"), std::string::npos);
  EXPECT_NE(run.row("menu2", 9).find("║ INFO ║"), std::string::npos);
  EXPECT_NE(run.row("menu2", 12).find(" Operation "), std::string::npos);
}

// The two shipped printer drivers under the names the user gives them.
void copyDrivers(const fs::path& dir) {
  const fs::path shipped = fs::path(KALMIRO_SOURCE_DIR) / "data/printer";
  fs::copy_file(shipped / "lq24.drv", dir / "epson.drv");
  fs::copy_file(shipped / "laserjet.drv", dir / "laser.drv");
}

fs::path driverFolder(const std::string& name) {
  fs::path dir = freshDir(name);
  copyDrivers(dir);
  return dir;
}

// A graphics screen with a filled square in `colour`.
void drawSquare(TopicContext& c, int colour) {
  c.screen.graphik();
  Graphics& g = c.screen.display().graphics();
  g.selectWindow(0);
  g.setWorld(0, 1, 0, 1);
  g.setColour(colour);
  g.fillRect(0.3, 0.3, 0.6, 0.6);
}

TEST(Installation, CreatesTheSettingFileAndWritesOnlyChangedNames) {
  fs::path dir = driverFolder("info_install");
  // No setting file: it is created, and leaving with the empty names keeps
  // it empty.
  ProgramRun run = runProgram(dir, infoItem(3) + "{snap dialogue}{PgDn}{snap menu}");
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_TRUE(fs::exists(dir / "KALMIRO.PRN"));
  EXPECT_EQ(fs::file_size(dir / "KALMIRO.PRN"), 0u);
  EXPECT_NE(run.row("dialogue", 7).find("EPSON.DRV"), std::string::npos);
  EXPECT_NE(run.row("dialogue", 7).find("LASER.DRV"), std::string::npos);
  EXPECT_NE(run.row("menu", 9).find("║ INFO ║"), std::string::npos);

  run = runProgram(dir, infoItem(3) + "epson{Enter}laser{PgDn}");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(readFile(dir / "KALMIRO.PRN"), "epson.drv\nlaser.drv\n");

  // The dialogue starts from the file; unchanged names leave the file alone.
  fs::last_write_time(dir / "KALMIRO.PRN", fs::file_time_type{});
  run = runProgram(dir, infoItem(3) + "{snap again}{PgDn}");
  EXPECT_NE(run.row("again", 20).find("F9: [epson   .drv]    F10: [laser   .drv]"),
            std::string::npos)
      << run.row("again", 20);
  EXPECT_EQ(fs::last_write_time(dir / "KALMIRO.PRN"), fs::file_time_type{});
}

TEST(Installation, DriverNamesAreStoredAsTyped) {
  // Digits followed by letters are a name, not a product to normalise.
  fs::path dir = driverFolder("info_install_names");
  ProgramRun run = runProgram(dir, infoItem(3) + "lj4plus{Enter}p2x_9e{PgDn}");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(readFile(dir / "KALMIRO.PRN"), "lj4plus.drv\np2x_9e.drv\n");
  run = runProgram(dir, infoItem(3) + "{snap again}{PgDn}");
  EXPECT_NE(run.row("again", 20).find("F9: [lj4plus .drv]    F10: [p2x_9e  .drv]"),
            std::string::npos)
      << run.row("again", 20);
}

TEST(Installation, F9PrintsThroughTheChosenDriver) {
  // An empty printer command: the output goes to the file printer.out.
  testing_support::ProgramSession session("info_print", "", "");
  copyDrivers(".");
  session.runMain(infoItem(3) + "epson{Enter}laser{PgDn}");
  ASSERT_EQ(readFile("KALMIRO.PRN"), "epson.drv\nlaser.drv\n");
  // F9 on a picture in a topic prints through epson.drv, a 24-pin driver:
  // its graphics prefix reaches the printer, the laser's does not.
  session.run("{F9}", [](TopicContext& c) {
    drawSquare(c, 15);
    c.keyboard.getkey();
  });
  const std::string printed = readFile("printer.out");
  EXPECT_NE(printed.find("\x1b*!"), std::string::npos);
  EXPECT_EQ(printed.find("\x1b*b"), std::string::npos);
}

TEST(Installation, DamagedOrUnwritableSettingFile) {
  fs::path dir = driverFolder("info_install_bad");
  // Garbage and an overlong line: the fields start empty.
  writeFile(dir / "KALMIRO.PRN", "\xff\xfe../..//x.drv\n" + std::string(5000, 'a') + ".drv");
  ProgramRun run = runProgram(dir, infoItem(3) + "{snap fields}{Esc}{snap menu}");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.row("fields", 20).find("F9: [        .drv]    F10: [        .drv]"),
            std::string::npos)
      << run.row("fields", 20);
  EXPECT_NE(run.row("menu", 9).find("║ INFO ║"), std::string::npos);

  // A setting file the user may not write: the message, and the old file
  // stays as it was.
  writeFile(dir / "KALMIRO.PRN", "laser.drv\nepson.drv\n");
  fs::permissions(dir / "KALMIRO.PRN", fs::perms::owner_read | fs::perms::group_read);
  run = runProgram(dir, infoItem(3) + "{snap start}epson{PgDn}{snap error}x{snap menu}");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(readFile(dir / "KALMIRO.PRN"), "laser.drv\nepson.drv\n");
  EXPECT_NE(run.snap("error").find("Device not available"), std::string::npos) << run.snap("error");
  EXPECT_NE(run.row("menu", 9).find("║ INFO ║"), std::string::npos);
}

TEST(Annotation, WithoutScreenFilesReturnsToTheMenu) {
  ProgramRun run = runChecked("info_annotate_none", infoItem(4) + "{snap none}x{snap menu}");
  EXPECT_NE(run.row("none", 7).find("No files found"), std::string::npos);
  EXPECT_NE(run.row("menu", 9).find("║ INFO ║"), std::string::npos);
  EXPECT_NE(run.row("menu", 14).find(" Annotation "), std::string::npos);
}

TEST(Annotation, TypedTextIsSavedWithThePictureAndLoadsBack) {
  testing_support::ProgramSession session("info_annotate");
  // A saved graphics screen: a filled square.
  session.run("", [](TopicContext& c) {
    drawSquare(c, 4);
    c.files.bsave("square.scr");
  });
  const int layout = session.state().plotLayout;
  session.runMain(infoItem(4) + "{Enter}{snap loaded}hello{snap typed}{S-F1}{Esc}{snap menu}");
  EXPECT_EQ(session.state().plotLayout, layout);
  ASSERT_TRUE(fs::exists("KA1.SCR"));

  // The saved file holds the square, the text and the bars: against the
  // picture annotated, the cells where "hello" was typed (the first line
  // below the title bar, from column 3) have changed, the square has not.
  auto loaded = [&session](const std::string& name) {
    session.run("", [&name](TopicContext& c) {
      c.screen.graphik();
      EXPECT_TRUE(c.files.bload(name, 0)) << name;
    });
    return session.display().graphics().framebuffer();
  };
  const Framebuffer before = loaded("square.scr");
  const Framebuffer after = loaded("KA1.SCR");
  EXPECT_NE(session.display().screenText().find("E D I T O R"), std::string::npos);
  const int w = after.width(), h = after.height();
  // The bars were not cleared for the save: the top one is filled.
  int barPixels = 0;
  for (int y = 0; y < h / 30; ++y)
    for (int x = 0; x < w; ++x) barPixels += after.at(x, y) != 0;
  EXPECT_GT(barPixels, w * (h / 30) / 2);
  int changed = 0;
  for (int y = h / 20; y < h / 10; ++y)
    for (int x = w / 40; x < w / 10; ++x) changed += before.at(x, y) != after.at(x, y);
  EXPECT_GT(changed, 20);
  EXPECT_EQ(after.at(w / 2, h / 2), 4);
  EXPECT_EQ(before.at(w / 2, h / 2), 4);
}

}  // namespace
}  // namespace kalmiro
