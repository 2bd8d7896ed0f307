// Hardcopy: control sequences, driver and list files, the printer dialects
// decoded back into pictures, the text dump to the printer, and scrolling.
#include "output/hardcopy.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <sstream>

#include "data/data_list.h"
#include "data/menu_data.h"
#include "dump_test_support.h"
#include "output/text_dump.h"
#include "platform/error.h"

namespace kalmiro {
namespace {

using testing_support::readFile;
using testing_support::writeFile;

using testing_support::bytes;
using testing_support::drawPattern;
using testing_support::ScratchDir;
namespace fs = std::filesystem;

template <typename F>
void expectError(F action, int number, const char* what) {
  try {
    action();
    ADD_FAILURE() << what << ": no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), number) << what << ": " << e.what();
  }
}

TEST(Sequences, BracketNotation) {
  const std::pair<const char*, std::string> cases[] = {
      {"[27]*b[0]M", bytes({27, 42, 98, 0, 77})},
      {"[27]E", bytes({27, 69})},
      {"", ""},
      {"plain text ", "plain text "},
      {"[255][ 7 ]x", bytes({255, 7, 'x'})},
  };
  for (const auto& [line, expected] : cases) EXPECT_EQ(decodeSequence(line), expected) << line;
  for (const char* bad : {"[27", "[x]", "[256]", "[-1]", "[]", "[2[7]]"})
    expectError([&] { decodeSequence(bad); }, Error::kMalformedNumber, bad);
}

const char* kDriver =
    "1\r\n"
    "; comment line\r\n"
    "C,2\r\n"
    "[1]\r\n[2]\r\n[3]\r\n[4]\r\n"
    "E\r\n"
    " 1.5 \r\n"
    "[27]E\r\n"
    "[27]*b[0]M\r\n"
    "[27]*b\r\n"
    "end  \r\n"
    "h\n3\nhi\nset\npre\nclose";

TEST(DriverFiles, SectionOfTheAdapterLetter) {
  EXPECT_EQ(adapterLetter("HIRES"), 'C');
  EXPECT_EQ(adapterLetter("EGAHIRES"), 'E');
  EXPECT_EQ(adapterLetter("HERCULES"), 'H');
  EXPECT_EQ(adapterLetter("VGA"), 'V');

  ItemReader ega{kDriver};
  PrinterDriver d = parsePrinterDriver(ega, "EGAHIRES");
  EXPECT_EQ(d.type, 1);
  EXPECT_EQ(d.factor, 1.5);
  EXPECT_EQ(d.init, bytes({27, 'E'}));
  EXPECT_EQ(d.setup, bytes({27, 42, 98, 0, 77}));
  EXPECT_EQ(d.prefix, bytes({27, '*', 'b'}));
  EXPECT_EQ(d.closing, "end  ");  // trailing blanks belong to the sequence

  ItemReader cga{kDriver};
  d = parsePrinterDriver(cga, "HIRES");
  EXPECT_EQ(d.factor, 2);
  EXPECT_EQ(d.closing, bytes({4}));

  ItemReader hercules{kDriver};  // lower-case letter, last line without line end
  d = parsePrinterDriver(hercules, "HERCULES");
  EXPECT_EQ(d.factor, 3);
  EXPECT_EQ(d.closing, "close");

  ItemReader vga{kDriver};
  expectError([&] { parsePrinterDriver(vga, "VGA"); }, Error::kEndOfFile, "no V section");

  const std::pair<const char*, int> bad[] = {
      {"x\nE\n1\na\nb\nc\nd\n", Error::kMalformedNumber},   // type
      {"0\nE\n1x\na\nb\nc\nd\n", Error::kMalformedNumber},  // factor
      {"0\nE\n0\na\nb\nc\nd\n", 21},                        // factor 0
      {"0\nE\n25\na\nb\nc\nd\n", 21},                       // factor above 24
      {"24\nE\n1.5\na\nb\nc\nd\n", 21},                     // pins need whole factors
      {"0\nE\n1\na\nb\n[300]\nd\n", Error::kMalformedNumber},
      {"0\nE\n1\na\nb\nc\n", Error::kEndOfFile},  // closing sequence missing
  };
  for (const auto& [text, number] : bad) {
    ItemReader reader{text};
    expectError([&] { parsePrinterDriver(reader, "EGAHIRES"); }, number, text);
  }
}

TEST(DriverFiles, ShippedDriversLoadForEveryAdapter) {
  const std::string folder = std::string(KALMIRO_SOURCE_DIR) + "/data/printer/";
  for (const char* mode : {"HIRES", "EGAHIRES", "HERCULES", "VGA"}) {
    ItemReader laser = ItemReader::fromFile(folder + "laserjet.drv");
    PrinterDriver d = parsePrinterDriver(laser, mode);
    EXPECT_EQ(d.type, 1) << mode;
    EXPECT_EQ(d.prefix, "\x1B*b") << mode;
    EXPECT_EQ(d.init,
              "\x1B"
              "E\x1B&l0O")
        << mode;
    ItemReader pins = ItemReader::fromFile(folder + "lq24.drv");
    d = parsePrinterDriver(pins, mode);
    EXPECT_EQ(d.type, 24) << mode;
    EXPECT_EQ(d.prefix, bytes({27, '*', 33})) << mode;
    EXPECT_EQ(d.setup, bytes({27, '3', 24})) << mode;
  }
}

// A picture printed in a dialect, decoded back into pixel rows.
struct PrintFixture : ScratchDir {
  Display display;
  FrameState state;
  Printer printer;  // printer.out in the scratch directory
  std::string lastFileName;
  int keysPolled = 0;
  int escAfter = -1;  // poll number that returns ESC; -1 never
  Poll poll = [this] {
    if (++keysPolled == escAfter) raiseEsc();
  };

  void SetUp() override {
    ScratchDir::SetUp();
    state.programName = "KALMIRO";
    state.graphicsMode = "EGAHIRES";
  }
  void writeDriver(const std::string& name, int type, const std::string& factor) {
    writeFile(name, std::to_string(type) + "\nE\n" + factor + "\nINIT\nSETUP\nPRE\nCLOSE\n");
  }
  std::string printed() { return readFile(Printer::kDefaultFile); }
};

// Splits printer output of raster types into its rows: every row is
// "PRE" + "80W" + 80 bytes (plus CR LF for type 0).
std::vector<std::string> rasterRows(const std::string& out, int type) {
  std::string head = "INIT\r\nSETUP\r\n";
  std::string tail = "CLOSE\r\n";
  EXPECT_EQ(out.substr(0, head.size()), head);
  EXPECT_EQ(out.substr(out.size() - tail.size()), tail);
  std::string body = out.substr(head.size(), out.size() - head.size() - tail.size());
  size_t step = 6 + 80 + (type == 0 ? 2 : 0);
  EXPECT_EQ(body.size() % step, 0u);
  std::vector<std::string> rows;
  for (size_t p = 0; p + step <= body.size(); p += step) {
    EXPECT_EQ(body.substr(p, 6), "PRE80W");
    if (type == 0) {
      EXPECT_EQ(body.substr(p + 86, 2), "\r\n");
    }
    rows.push_back(body.substr(p + 6, 80));
  }
  return rows;
}

TEST_F(PrintFixture, RasterRowsRepeatByTheFactorAndAvoidByte26) {
  drawPattern(display, "EGAHIRES");
  Graphics& g = display.graphics();
  // Row 0 starts with the byte 0x1A (pixels 3, 4 and 6 lit).
  g.setColour(0);
  g.fillRect(0, 0, 7, 0);
  g.setColour(5);
  for (int x : {3, 4, 6}) g.point(x, 0);
  const Framebuffer& fb = g.framebuffer();

  writeDriver("ONE.DRV", 1, "1");
  writeFile("KALMIRO.PRN", "ONE.DRV\n");
  hardcopy(1, display, state, printer, poll, lastFileName);
  std::vector<std::string> rows = rasterRows(printed(), 1);
  ASSERT_EQ(rows.size(), 350u);
  EXPECT_EQ(static_cast<uint8_t>(rows[0][0]), 27);  // 26 sent as 27
  for (int y = 1; y < 350; ++y) {
    std::string expected = rasterRow(fb, y);
    for (char& c : expected)
      if (c == 26) c = 27;
    ASSERT_EQ(rows[y], expected) << y;
  }
  EXPECT_EQ(keysPolled, 350);
  EXPECT_EQ(lastFileName, "ONE.DRV");

  // Factor 1.5 prints the rows 2, 1, 2, 1, ... times; type 0 ends each one.
  fs::remove(Printer::kDefaultFile);
  writeDriver("ONE.DRV", 0, "1.5");
  hardcopy(1, display, state, printer, poll, lastFileName);
  rows = rasterRows(printed(), 0);
  ASSERT_EQ(rows.size(), 525u);
  size_t p = 0;
  for (int y = 0; y < 350; ++y) {
    std::string expected = rasterRow(fb, y);
    for (char& c : expected)
      if (c == 26) c = 27;
    for (int copy = 0; copy < (y % 2 == 0 ? 2 : 1); ++copy) ASSERT_EQ(rows[p++], expected) << y;
  }
}

TEST_F(PrintFixture, EscStopsTheRowsButClosesThePage) {
  drawPattern(display, "EGAHIRES");
  writeDriver("ONE.DRV", 1, "1");
  writeFile("KALMIRO.PRN", "ONE.DRV\n");
  escAfter = 10;
  hardcopy(1, display, state, printer, poll, lastFileName);
  EXPECT_EQ(rasterRows(printed(), 1).size(), 10u);
  EXPECT_FALSE(printer.isOpen());
}

// Decodes pin printer output (prefix "PRE" + 128, 2, then the column
// bytes) back into which pixel rows each pin shows.
TEST_F(PrintFixture, PinPrintersFillBandsTopToBottom) {
  drawPattern(display, "EGAHIRES");
  const Framebuffer& fb = display.graphics().framebuffer();
  writeFile("KALMIRO.PRN", "NINE.DRV\nLQ.DRV\n");
  writeDriver("NINE.DRV", 9, "1");
  writeDriver("LQ.DRV", 24, "3");
  const std::string prefix = "PRE" + bytes({128, 2});
  auto lines = [&](const std::string& out, size_t length) {
    std::string head = "INIT\r\nSETUP\r\n";
    EXPECT_EQ(out.substr(0, head.size()), head);
    std::vector<std::string> result;
    size_t p = head.size();
    while (out.compare(p, prefix.size(), prefix) == 0) {
      EXPECT_EQ(out.substr(p + prefix.size() + length, 2), "\r\n");
      result.push_back(out.substr(p + prefix.size(), length));
      p += prefix.size() + length + 2;
    }
    EXPECT_EQ(out.substr(p), "CLOSE\r\n");
    return result;
  };

  // Type 24, factor 3: bands of 8 rows, each row on three adjacent pins.
  hardcopy(2, display, state, printer, poll, lastFileName);
  std::vector<std::string> bands = lines(printed(), 3 * 640);
  ASSERT_EQ(bands.size(), 44u);  // 350 / 8, rounded up
  for (size_t band = 0; band < bands.size(); ++band)
    for (int x = 0; x < 640; ++x)
      for (int pin = 0; pin < 24; ++pin) {
        int y = static_cast<int>(band) * 8 + pin / 3;
        uint8_t byte = static_cast<uint8_t>(bands[band][3 * x + pin / 8]);
        bool set = byte & (0x80 >> (pin % 8));
        bool expected = fb.at(x, y) != 0;
        if (byte == 27 && pin % 8 == 7) continue;  // perhaps a 26 sent as 27
        ASSERT_EQ(set, expected) << "band " << band << " x " << x << " pin " << pin;
      }

  // Type 9, factor 1: each 24-row band as three lines of 8 rows each.
  fs::remove(Printer::kDefaultFile);
  hardcopy(1, display, state, printer, poll, lastFileName);
  std::vector<std::string> passes = lines(printed(), 640);
  ASSERT_EQ(passes.size(), 3u * 15);  // 350 / 24, rounded up
  for (size_t line = 0; line < passes.size(); ++line)
    for (int x = 0; x < 640; ++x) {
      uint8_t byte = static_cast<uint8_t>(passes[line][x]);
      for (int pin = 0; pin < 8; ++pin) {
        int y = static_cast<int>(line / 3) * 24 + static_cast<int>(line % 3) * 8 + pin;
        bool set = byte & (0x80 >> pin);
        if (byte == 27 && pin == 7) continue;  // perhaps a 26 sent as 27
        ASSERT_EQ(set, fb.at(x, y) != 0) << "line " << line << " x " << x << " pin " << pin;
      }
    }
}

TEST_F(PrintFixture, ListAndDriverFailuresPrintNothing) {
  drawPattern(display, "EGAHIRES");
  // No printer list.
  expectError([&] { hardcopy(1, display, state, printer, poll, lastFileName); },
              Error::kFileNotFound, "no list");
  EXPECT_EQ(lastFileName, "KALMIRO.PRN");
  // A one-line list: F9 works, F10 reads past the end.
  writeDriver("ONE.DRV", 1, "1");
  writeFile("KALMIRO.PRN", "ONE.DRV");
  hardcopy(1, display, state, printer, poll, lastFileName);
  std::string afterF9 = printed();
  EXPECT_EQ(rasterRows(afterF9, 1).size(), 350u);
  try {
    hardcopy(2, display, state, printer, poll, lastFileName);
    ADD_FAILURE() << "F10 printed";
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), Error::kEndOfFile);
    EXPECT_EQ(e.text(), "Input past end of file");
  }
  EXPECT_EQ(printed(), afterF9);
  // A driver named in the list but missing; the driver comes from programDir.
  fs::create_directory("drivers");
  writeFile("drivers/KALMIRO.PRN", "ONE.DRV\nMISSING.DRV\n");
  state.programDir = "drivers/";
  expectError([&] { hardcopy(2, display, state, printer, poll, lastFileName); },
              Error::kFileNotFound, "missing driver");
  EXPECT_EQ(lastFileName, "drivers/MISSING.DRV");
  expectError([&] { hardcopy(1, display, state, printer, poll, lastFileName); },
              Error::kFileNotFound, "driver only in the current directory");
  EXPECT_EQ(printed(), afterF9);
}

TEST_F(PrintFixture, TextScreenPrintsTheTextDump) {
  // The menu tables as the program reads them, for the Statistics item.
  DataList data(titleAndMenuData());
  for (int i = 0; i < 13; ++i) data.readText();
  int sections = data.readInt();
  for (int section = 1; section <= sections; ++section) {
    int count = data.readInt();
    state.menu.menuColumn[section] = data.readInt();
    for (int index = -1; index <= count; ++index)
      state.menu.menuText[section][index + 1] = data.readText();
  }
  state.curSection = 5;
  state.curItem = 1;
  display.setMode("MONO");
  display.text().write(2, 1, "row two is left out", 7);
  display.text().write(3, 1, "\x01\x1A mean \xE6", 7);
  hardcopy(2, display, state, printer, poll, lastFileName);  // no list needed
  std::string out = printed();
  std::string expected = "\r\n     KALMIRO :  Statistics            \r\n     " +
                         std::string(70, '\xC4') + "\r\n" + "   mean \xE6" + std::string(71, ' ') +
                         "\r\n";
  ASSERT_GE(out.size(), expected.size());
  EXPECT_EQ(out.substr(0, expected.size()), expected);
  EXPECT_EQ(out.size(), 2 + 38 + 2 + 75 + 2 + 21 * 82u);
  EXPECT_EQ(state.screenMode, "MONO");
}

TEST_F(PrintFixture, PrinterCommandsAndFailures) {
  // Jobs append to printer.out.
  printer.write("one");
  printer.close();
  printer.write("two");
  printer.close();
  EXPECT_EQ(printed(), "onetwo");

  Printer piped("cat > piped.bin");
  piped.write(bytes({27, 0, 26, 255}));
  piped.close();
  EXPECT_EQ(readFile("piped.bin"), bytes({27, 0, 26, 255}));

  Printer failing("exit 3");
  failing.open();
  expectError([&] { failing.close(); }, Error::kFileIo, "exit status 3");
  // A command that stops reading gives an error, not the end of the program.
  Printer deaf("true");
  expectError(
      [&] {
        for (int i = 0; i < 64; ++i) deaf.write(std::string(65536, 'x'));
        deaf.close();
      },
      Error::kFileIo, "command not reading");
  EXPECT_FALSE(deaf.isOpen());

  // A graphics hardcopy into a failing command is reported.
  drawPattern(display, "EGAHIRES");
  writeDriver("ONE.DRV", 1, "1");
  writeFile("KALMIRO.PRN", "ONE.DRV\n");
  Printer broken("cat >/dev/null; exit 1");
  expectError([&] { hardcopy(1, display, state, broken, poll, lastFileName); }, Error::kFileIo,
              "hardcopy into a failing command");
}

// A command that neither reads nor ends: the printer waits for it while
// running the poll, and ESC from the poll stops the command and abandons
// the job, whether the pipe is full or the job is closing. A command that
// ends in time is waited for.
TEST_F(PrintFixture, PollWhileWaitingForTheCommand) {
  using Clock = std::chrono::steady_clock;
  auto seconds = [](Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
  };
  struct {
    const char* name;
    size_t bytes;  // more than a pipe holds: write waits; else close waits
  } cases[] = {{"closing", 10}, {"full pipe", 4u << 20}};
  for (const auto& c : cases) {
    Printer stuck("sleep 60");
    keysPolled = 0;
    escAfter = 3;
    stuck.setPoll(poll);
    const auto start = Clock::now();
    expectError(
        [&] {
          stuck.write(std::string(c.bytes, 'x'));
          stuck.close();
        },
        Error::kEsc, c.name);
    EXPECT_LT(seconds(start), 10) << c.name;
    EXPECT_EQ(keysPolled, 3) << c.name;
    EXPECT_FALSE(stuck.isOpen()) << c.name;
  }

  // ESC stops what the command started too.
  Printer spawning("sleep 60 & echo $! > sleeper.pid; wait");
  spawning.setPoll([] {
    if (fs::exists("sleeper.pid") && fs::file_size("sleeper.pid") > 0) raiseEsc();
  });
  expectError(
      [&] {
        spawning.write("x");
        spawning.close();
      },
      Error::kEsc, "a command with a child");
  pid_t sleeper = 0;
  std::istringstream(readFile("sleeper.pid")) >> sleeper;
  ASSERT_GT(sleeper, 0);
  // Its last parent collects it soon after.
  bool gone = false;
  for (int i = 0; i < 500 && !gone; ++i) {
    gone = ::kill(sleeper, 0) != 0 && errno == ESRCH;
    if (!gone) ::usleep(10000);
  }
  EXPECT_TRUE(gone) << "sleep " << sleeper << " still runs";

  Printer slow("sleep 0.3; cat > slow.bin");
  keysPolled = 0;
  escAfter = -1;
  slow.setPoll(poll);
  slow.write("late but whole");
  slow.close();
  EXPECT_GT(keysPolled, 0);
  EXPECT_EQ(readFile("slow.bin"), "late but whole");

  // A graphics hardcopy lends its poll to the printer.
  drawPattern(display, "EGAHIRES");
  writeDriver("ONE.DRV", 1, "1");
  writeFile("KALMIRO.PRN", "ONE.DRV\n");
  Printer never("sleep 60");
  keysPolled = 0;
  // Past the rows (one poll each): ESC comes while the job closes.
  escAfter = display.graphics().framebuffer().height() + 5;
  const auto start = Clock::now();
  expectError([&] { hardcopy(1, display, state, never, poll, lastFileName); }, Error::kEsc,
              "hardcopy into a command that never ends");
  EXPECT_LT(seconds(start), 10);
  EXPECT_FALSE(never.isOpen());
  EXPECT_FALSE(static_cast<bool>(never.poll()));  // given back
}

// A job that fails or is abandoned takes back what it wrote: the earlier
// contents of printer.out stay as they were, a printer.out the job created
// goes again.
TEST_F(PrintFixture, AbandonedJobsAreTakenBack) {
  writeFile(Printer::kDefaultFile, "earlier jobs");
  printer.write("half a job");
  printer.abort();
  EXPECT_EQ(printed(), "earlier jobs");
  printer.write("a whole job");
  printer.close();
  EXPECT_EQ(printed(), "earlier jobsa whole job");

  fs::remove(Printer::kDefaultFile);
  printer.write("half a job");
  printer.abort();
  EXPECT_FALSE(fs::exists(Printer::kDefaultFile));
  {
    Printer leftOpen;
    leftOpen.write("never closed");
  }
  EXPECT_FALSE(fs::exists(Printer::kDefaultFile));
}

TEST(Scroll, RectanglesMoveOrBlank) {
  auto screenWithRows = [] {
    TextScreen s;
    for (int r = 1; r <= 25; ++r) s.write(r, 1, std::string(80, static_cast<char>('A' + r - 1)), 7);
    return s;
  };
  auto column = [](const TextScreen& s, int c, int r1, int r2) {
    std::string out;
    for (int r = r1; r <= r2; ++r) out += static_cast<char>(s.at(r, c).ch);
    return out;
  };
  struct Case {
    int top, left, bottom, right, n;
    std::string rows2to6;  // column 5, rows 2..6 afterwards
  };
  const Case cases[] = {
      {2, 3, 6, 10, 1, "CDEF "},         {2, 3, 6, 10, -2, "  BCD"}, {2, 3, 6, 10, 4, "F    "},
      {2, 3, 6, 10, 5, "     "},         {2, 3, 6, 10, 0, "     "},  {2, 3, 6, 10, -9, "     "},
      {6, 3, 2, 10, 1, "BCDEF"},         {2, 10, 6, 3, 1, "BCDEF"},  {0, 3, 6, 10, 1, "BCDEF"},
      {2, 3, 6, 10, INT32_MIN, "     "},
  };
  for (const Case& c : cases) {
    TextScreen s = screenWithRows();
    scroll(s, "MONO", 1, c.top, c.left, c.bottom, c.right, c.n);
    EXPECT_EQ(column(s, 5, 2, 6), c.rows2to6) << c.top << "," << c.bottom << " n=" << c.n;
    EXPECT_EQ(column(s, 2, 2, 6), "BCDEF");   // left of the rectangle
    EXPECT_EQ(column(s, 11, 2, 6), "BCDEF");  // right of it
    EXPECT_EQ(s.at(7, 5).ch, 'G');
  }
  TextScreen s = screenWithRows();
  scroll(s, "MONO", 1, 2, 3, 6, 10, 1);
  EXPECT_EQ(s.at(6, 5).attr, 0);
  scroll(s, "MODE 0", 1, 2, 3, 6, 10, 1);
  EXPECT_EQ(s.at(6, 5).attr, 16 + 7);
}

using DriverFile = ScratchDir;

// Driver and list files come from the user's folder: special and huge files
// are refused without blocking or reading them.
TEST_F(DriverFile, SpecialAndHugeFilesAreRefused) {
  ASSERT_EQ(::mkfifo("fifo.drv", 0600), 0);
  fs::create_directory("folder.drv");
  writeFile("huge.drv", std::string(70000, '1'));
  expectError([] { ItemReader::fromFile("fifo.drv"); }, Error::kWrongFileType, "FIFO");
  expectError([] { ItemReader::fromFile("huge.drv"); }, Error::kWrongFileType, "huge");
  expectError([] { ItemReader::fromFile("folder.drv"); }, Error::kFileNotFound, "folder");
  expectError([] { ItemReader::fromFile("none.drv"); }, Error::kFileNotFound, "missing");
}

using PrinterSettingsFile = ScratchDir;

TEST_F(PrinterSettingsFile, CreatedReadAndWrittenOnlyWhenChanged) {
  EXPECT_EQ(loadPrinterSettings("KALMIRO.PRN"), (PrinterSettings{"", ""}));
  EXPECT_TRUE(fs::exists("KALMIRO.PRN"));
  EXPECT_FALSE(savePrinterSettings("KALMIRO.PRN", {"", ""}, {"", ""}));
  EXPECT_EQ(fs::file_size("KALMIRO.PRN"), 0u);
  EXPECT_TRUE(savePrinterSettings("KALMIRO.PRN", {"", ""}, {"epson.drv", "laser.drv"}));
  EXPECT_EQ(readFile("KALMIRO.PRN"), "epson.drv\nlaser.drv\n");
  EXPECT_EQ(loadPrinterSettings("KALMIRO.PRN"), (PrinterSettings{"epson.drv", "laser.drv"}));
  writeFile("ONE.PRN", "only.drv\r\n");
  EXPECT_EQ(loadPrinterSettings("ONE.PRN"), (PrinterSettings{"only.drv", ""}));
  // A FIFO under the name would block the open; it reads as empty at once.
  ASSERT_EQ(::mkfifo("FIFO.PRN", 0600), 0);
  EXPECT_EQ(loadPrinterSettings("FIFO.PRN"), (PrinterSettings{"", ""}));
}

TEST(PrinterSettingsDialogue, StartsFromTheStemsAndKeepsEmptyFieldsEmpty) {
  const std::pair<PrinterSettings, std::string> starts[] = {
      {{"EPSON.DRV", "laser.drv"}, "epson,laser"},
      {{"epson", "a.b.drv"}, ",a"},        // no "." gives nothing
      {{"../../x.drv", "\xff.drv"}, ","},  // no name the dialogue takes
      {{"averylongname.drv", ""}, ","},
  };
  for (const auto& [settings, start] : starts)
    EXPECT_EQ(printerDialogueDefault(settings), start) << settings.f9 << " " << settings.f10;
  EXPECT_EQ(chosenPrinterSettings("epson.drv,laser.drv"),
            (PrinterSettings{"epson.drv", "laser.drv"}));
  EXPECT_EQ(chosenPrinterSettings(".drv,.drv"), (PrinterSettings{"", ""}));
  EXPECT_EQ(chosenPrinterSettings(".drv,hp.drv"), (PrinterSettings{"", "hp.drv"}));
}

}  // namespace
}  // namespace kalmiro
