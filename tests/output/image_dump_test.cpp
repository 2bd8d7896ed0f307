// Screen dumps: row encoders, headers, the numbered names, the text and VGA
// cases, and the files read back by independent decoders.
#include "output/image_dump.h"

#include <gtest/gtest.h>

#include "dump_test_support.h"
#include "output/dump_files.h"
#include "platform/error.h"
#include "platform/png_image.h"

namespace kalmiro {
namespace {

using testing_support::readFile;
using testing_support::writeFile;

using testing_support::BitImage;
using testing_support::bytes;
using testing_support::drawPattern;
using testing_support::haveTool;
using testing_support::readPnm;
using testing_support::run;
using testing_support::ScratchDir;
namespace fs = std::filesystem;

// Formats each byte as two uppercase hex digits, space separated, so "\x0A\xFF" becomes "0A FF". A
// failed EXPECT_EQ then shows the records byte by byte instead of raw binary.
std::string hex(const std::string& data) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : data) {
    // The separator is written before every byte except the first, so there is no leading or
    // trailing space.
    if (!out.empty()) out += ' ';
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

// One row of packed pixel bytes, with the exact bytes each of the two row encoders must produce
// for it.
struct RowCase {
  const char* name;
  std::vector<uint8_t> row;
  std::string img;
  std::string pcx;
};

// Both encoders see the same rows, so a change to either one is pinned to these byte sequences.
TEST(RowEncoders, RecordsAsTheFileFormatsGiveThem) {
  std::vector<uint8_t> zeros(80, 0);
  const RowCase cases[] = {
      // 80 zero bytes: one pattern run; in PCX the last byte of the first
      // equal stretch starts the second record.
      {"80 zeros", zeros, bytes({0x00, 80, 0xFF}), bytes({0xFF, 0x00, 0xD0, 0x00, 0x00})},
      {"12 34 12 12",
       {0x12, 0x34, 0x12, 0x12},
       bytes({0x80, 2, 0xED, 0xCB, 0x00, 2, 0xED}),
       bytes({0x12, 0x34, 0xC1, 0x12, 0x12})},
      {"lone C5", {0xC5}, bytes({0x80, 1, 0x3A}), bytes({0xC1, 0xC5})},
      {"C0 and BF", {0xC0, 0xBF}, bytes({0x80, 2, 0x3F, 0x40}), bytes({0xC1, 0xC0, 0xBF})},
      {"no repeats", {1, 2, 3}, bytes({0x80, 3, 0xFE, 0xFD, 0xFC}), bytes({1, 2, 3})},
      {"run then tail",
       {7, 7, 7, 9},
       bytes({0x00, 3, 0xF8, 0x80, 1, 0xF6}),
       bytes({0xC2, 7, 7, 9})},
      {"string up to repeat",
       {5, 6, 8, 5, 5},
       bytes({0x80, 3, 0xFA, 0xF9, 0xF7, 0x00, 2, 0xFA}),
       bytes({5, 6, 8, 0xC1, 5, 5})},
  };
  // Hex strings are compared rather than raw strings, and the case name tags each failure.
  for (const RowCase& c : cases) {
    EXPECT_EQ(hex(encodeImgRow(c.row)), hex(c.img)) << c.name;
    EXPECT_EQ(hex(encodePcxRow(c.row)), hex(c.pcx)) << c.name;
  }
}

// An all-zero 720 by 348 picture, 90 bytes per row, so every row encodes the same way and the file
// sizes follow from the header sizes alone.
TEST(RowEncoders, HeadersCarryTheAdapterGeometry) {
  MonoPicture hercules;
  hercules.width = 720;
  hercules.height = 348;
  hercules.bytesPerRow = 90;
  hercules.bits.assign(90 * 348, 0);
  std::string img = encodeImg(hercules);
  // A 16-byte header plus three bytes for each of the 348 all-zero rows, as the 80-zero row case
  // also gives three IMG bytes.
  ASSERT_EQ(img.size(), 16u + 348 * 3);
  EXPECT_EQ(hex(img.substr(0, 16)),
            hex(bytes({0, 1, 0, 8, 0, 1, 0, 1, 0, 85, 0, 85, 0x02, 0xD0, 0x01, 0x5C})));

  std::string pcx = encodePcx(hercules);
  ASSERT_EQ(pcx.size(), 128u + 348 * 5);  // FF 00, DA 00, 00 per row
  EXPECT_EQ(hex(pcx.substr(0, 16)),
            hex(bytes({10, 2, 1, 1, 1, 0, 1, 0, 0xD0, 0x02, 0x5C, 0x01, 0x80, 0x02, 200, 0})));
  // The offsets tile the 128-byte PCX header: 16 checked bytes, 49 zeros up to offset 65, three
  // bytes at 65 to 67, then 60 zeros up to 128.
  EXPECT_EQ(pcx.substr(16, 49), std::string(49, '\0'));
  // The 90 here is the picture's bytesPerRow.
  EXPECT_EQ(hex(pcx.substr(65, 3)), hex(bytes({1, 90, 0})));
  EXPECT_EQ(pcx.substr(68, 60), std::string(60, '\0'));

  // Geometry is looked up by mode name and comes back empty for VGA, the mode the dump refuses
  // below.
  ASSERT_TRUE(dumpGeometry("EGAHIRES"));
  EXPECT_EQ(dumpGeometry("EGAHIRES")->height, 350);
  EXPECT_EQ(dumpGeometry("HIRES")->height, 200);
  EXPECT_EQ(dumpGeometry("HERCULES")->bytesPerRow, 90);
  EXPECT_FALSE(dumpGeometry("VGA"));
}

// Every dump test starts in a scratch folder with the same state, so names and text titles are
// predictable.
struct DumpFixture : ScratchDir {
  Display display;
  FrameState state;

  void SetUp() override {
    ScratchDir::SetUp();
    state.programName = "KALMIRO";
    state.graphicsMode = "EGAHIRES";
    state.curSection = 5;
    state.curItem = 1;
    // The text dump test expects this entry in its title line while section 5, item 1 is current.
    state.menu.menuText[5][2] = " Statistics            ";
  }
};

// A number is taken when any file already has it; the search restarts from 1 on each call, so gaps
// are filled before higher numbers are used.
TEST_F(DumpFixture, NumberedNamesTakeTheFirstFreeNumber) {
  drawPattern(display, "EGAHIRES");
  writeFile("KA2.IMG", "old");
  // KA2.IMG exists, so 1 is free and is used first.
  EXPECT_EQ(dumpImg(display, state), "KA1.IMG");
  // The next call skips the taken 2 and lands on 3.
  EXPECT_EQ(dumpImg(display, state), "KA3.IMG");
  EXPECT_EQ(readFile("KA2.IMG"), "old");
  // Names differing only in case count as taken; other extensions do not.
  writeFile("ka4.img", "old");
  // ka4.img blocks 4 even though its case differs.
  EXPECT_EQ(dumpImg(display, state), "KA5.IMG");
  // PCX numbers are counted apart from IMG numbers, so this starts again at 1.
  EXPECT_EQ(dumpPcx(display, state), "KA1.PCX");
  EXPECT_EQ(readFile("ka4.img"), "old");
  // No temporary file stays behind.
  EXPECT_EQ(listing(), (std::vector<std::string>{"KA1.IMG", "KA1.PCX", "KA2.IMG", "KA3.IMG",
                                                 "KA5.IMG", "ka4.img"}));
}

// Both values of the format argument must raise error 37, leave the screen mode as it was and
// create no file.
TEST_F(DumpFixture, VgaModeWritesNothingAndAsksForEga) {
  drawPattern(display, "VGA");
  state.graphicsMode = "VGA";
  for (int format : {0, 1}) {
    try {
      snap(display, state, format, false);
      ADD_FAILURE() << "no error in VGA mode";
    } catch (const Error& e) {
      EXPECT_EQ(e.number(), 37);
      EXPECT_EQ(e.text(), "Start program with KALMIRO EGA");
    }
  }
  // The failed dump must not leave the screen in another mode.
  EXPECT_EQ(state.screenMode, "VGA");
  EXPECT_TRUE(listing().empty());
}

// On a text screen both dump calls write text files that share one numbering and give identical
// contents.
TEST_F(DumpFixture, TextScreenGivesTextFilesForBothKeys) {
  display.setMode("MONO");
  // Byte 1 is a control character and must come out as a space.
  display.text().write(3, 1, "Row three \x01 with a control character", 7);
  // Column 71 with ten characters ends exactly at column 80. The two bytes are box-line
  // characters, which the dump writes as U+2500 in UTF-8.
  display.text().write(23, 71, "last row\xC4\xC4", 7);
  // Only rows 0 to 23 reach the file, so this row must not appear.
  display.text().write(24, 1, "row 24 is not dumped", 7);
  // A file named temp.txt must survive both dumps unchanged.
  writeFile("temp.txt", "the user's");
  EXPECT_EQ(dumpImg(display, state), "KA1.TXT");
  EXPECT_EQ(dumpPcx(display, state), "KA2.TXT");
  EXPECT_EQ(state.screenMode, "MONO");
  std::string text = readFile("KA2.TXT");
  EXPECT_EQ(text, readFile("KA1.TXT"));
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // One line per screen row, 0 to 23.
  ASSERT_EQ(lines.size(), 24u) << text;
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[1], "     KALMIRO :  Statistics            ");
  std::string rule;
  for (int i = 0; i < 70; ++i) rule += "\u2500";
  EXPECT_EQ(lines[2], "     " + rule);
  // "Row three " is ten characters, the control byte becomes one space, and 25 more characters
  // follow, giving 36; 44 spaces pad the line to 80.
  EXPECT_EQ(lines[3], "Row three   with a control character" + std::string(44, ' '));
  // Column 71 means 70 leading spaces, so column 1 is the first character of a line.
  EXPECT_EQ(lines[23], std::string(70, ' ') + "last row\u2500\u2500");
  EXPECT_EQ(readFile("temp.txt"), "the user's");
}

// Inverting applies only to the captured copy: the framebuffer must stay byte for byte as drawn.
TEST_F(DumpFixture, InvertedDumpLeavesTheScreenAlone) {
  drawPattern(display, "HIRES");
  state.invertDumps = true;
  std::vector<uint8_t> before = display.graphics().framebuffer().pixels();
  ASSERT_EQ(dumpPcx(display, state), "KA1.PCX");
  EXPECT_EQ(display.graphics().framebuffer().pixels(), before);
  MonoPicture plain = capturePicture(display.graphics().framebuffer(), 640, 200);
  MonoPicture inverted = capturePicture(display.graphics().framebuffer(), 640, 200, true);
  // Inversion complements each packed byte, so every bit flips, including any padding bits.
  for (size_t i = 0; i < plain.bits.size(); ++i)
    ASSERT_EQ(static_cast<uint8_t>(~plain.bits[i]), inverted.bits[i]) << i;
  // The file must match the inverted capture, not the screen as it stands.
  EXPECT_EQ(readFile("KA1.PCX"), encodePcx(inverted));
}

// Files and folders under names the dump might use for its own temporary work must be neither
// overwritten, removed nor reused, and the dumps must still succeed.
TEST_F(DumpFixture, FilesUnderTemporaryNamesAreNeitherUsedNorTouched) {
  drawPattern(display, "EGAHIRES");
  const std::string pid = std::to_string(::getpid());
  writeFile("TEMP.PCX", "the user's");
  fs::create_directory("TEMP.IMG");
  writeFile("TEMP.IMG/keep", "x");
  // This name is built from TEMP.IMG and this process's id.
  writeFile("TEMP.IMG.~" + pid, "not ours either");
  ASSERT_EQ(dumpPcx(display, state), "KA1.PCX");
  ASSERT_EQ(dumpImg(display, state), "KA1.IMG");
  // A 640 by 350 capture, the EGAHIRES geometry, is what both files must encode exactly.
  const MonoPicture picture = capturePicture(display.graphics().framebuffer(), 640, 350);
  EXPECT_EQ(readFile("KA1.PCX"), encodePcx(picture));
  EXPECT_EQ(readFile("KA1.IMG"), encodeImg(picture));
  EXPECT_EQ(readFile("TEMP.PCX"), "the user's");
  EXPECT_EQ(readFile("TEMP.IMG/keep"), "x");
  EXPECT_EQ(readFile("TEMP.IMG.~" + pid), "not ours either");
  // The exact listing shows that nothing was added beyond the two dumps and nothing was removed.
  EXPECT_EQ(listing(), (std::vector<std::string>{"KA1.IMG", "KA1.PCX", "TEMP.IMG",
                                                 "TEMP.IMG.~" + pid, "TEMP.PCX"}));
}

// Unlike IMG and PCX, a PNG dump works in VGA and on text screens. Its pixels must equal what
// display.render gives.
TEST_F(DumpFixture, PngInEveryModeLooksLikeTheScreen) {
  for (const char* mode : {"VGA", "MONO"}) {
    if (std::string(mode) == "MONO") {
      display.setMode("MONO");
      display.text().write(1, 1, "Text screen", 0x1E);
    } else {
      drawPattern(display, mode);
    }
    // The dump takes no frame state, and the two modes share one PNG numbering, KA1 and then KA2.
    std::string name = dumpPng(display);
    RgbImage expected;
    display.render(expected);
    RgbImage read = readPng(name);
    ASSERT_EQ(read.width, expected.width) << mode;
    ASSERT_EQ(read.height, expected.height) << mode;
    EXPECT_TRUE(read.pixels == expected.pixels) << mode;
  }
  EXPECT_TRUE(fs::exists("KA1.PNG"));
  EXPECT_TRUE(fs::exists("KA2.PNG"));
  EXPECT_FALSE(fs::exists("TEMP.PNG"));
}

// Reads a dump with an external decoder and compares every pixel with the
// screen: `litIsWhite` says how the decoder shows a lit screen pixel.
void expectDecodedAsScreen(const std::string& command, const Framebuffer& fb, bool litIsWhite) {
  ASSERT_EQ(run(command + " > decoded.pnm 2>decoder.err"), 0) << command;
  BitImage image;
  ASSERT_TRUE(readPnm("decoded.pnm", image)) << command;
  ASSERT_EQ(image.width, fb.width()) << command;
  ASSERT_EQ(image.height, fb.height()) << command;
  int wrong = 0;
  // The ++wrong is reached only on a mismatch. It counts every wrong pixel but reports just the
  // first five.
  for (int y = 0; y < fb.height(); ++y)
    for (int x = 0; x < fb.width(); ++x)
      if (image.at(x, y) != ((fb.at(x, y) != 0) == litIsWhite) && ++wrong <= 5)
        ADD_FAILURE() << command << ": pixel " << x << "," << y;
  // The decoder's image must match the screen exactly, pixel for pixel.
  EXPECT_EQ(wrong, 0) << command;
}

TEST_F(DumpFixture, IndependentDecodersReadEveryPixel) {
  // Skips rather than fails when a tool is missing, since the decoders are external programs.
  if (!haveTool("pcxtoppm") || !haveTool("gemtopnm") || !haveTool("convert"))
    GTEST_SKIP() << "netpbm or ImageMagick missing";
  // A different seed for each mode gives each mode a different pattern.
  unsigned seed = 1;
  for (const char* mode : {"EGAHIRES", "HIRES", "HERCULES"}) {
    SCOPED_TRACE(mode);
    drawPattern(display, mode, seed++);
    state.graphicsMode = mode;
    const Framebuffer& fb = display.graphics().framebuffer();
    std::string img = dumpImg(display, state);
    std::string pcx = dumpPcx(display, state);
    // IMG stores lit pixels as 0 bits (white in netpbm); netpbm shows PCX
    // set bits as white too, ImageMagick as black.
    expectDecodedAsScreen("gemtopnm " + img, fb, true);
    // Netpbm reads PCX set bits as white, so a lit pixel is expected to be white.
    expectDecodedAsScreen("pcxtoppm " + pcx, fb, true);
    // The same PCX file is expected with the opposite polarity under ImageMagick.
    expectDecodedAsScreen("convert " + pcx + " pbm:-", fb, false);

    // Cut files must make the decoders fail.
    for (const std::string& name : {img, pcx}) {
      std::string whole = readFile(name);
      // Keeps only the first half of each file, so rows run out before the height given in the
      // header.
      writeFile("cut_" + name, whole.substr(0, whole.size() / 2));
    }
    // A decoder that accepted the cut file would hide truncated dumps, so a nonzero exit is
    // required.
    EXPECT_NE(run("gemtopnm cut_" + img + " >/dev/null 2>&1"), 0);
    EXPECT_NE(run("pcxtoppm cut_" + pcx + " >/dev/null 2>&1"), 0);
  }
}

TEST_F(DumpFixture, GemRecordsStayInsideRows) {
  if (!haveTool("gemtopnm")) GTEST_SKIP() << "netpbm missing";
  drawPattern(display, "EGAHIRES");
  std::string img = dumpImg(display, state);
  // The record listing: one row end per screen row, no record beyond a row
  // end, no solid runs and no vertical replication (a run of 0).
  ASSERT_EQ(run("gemtopnm -d " + img + " >/dev/null 2>records.txt"), 0);
  // The gemtopnm debug listing went to stderr and was captured in records.txt; each line describes
  // one decoded record.
  std::istringstream records(readFile("records.txt"));
  int rowEnds = 0, patternRuns = 0, bitStrings = 0;
  for (std::string line; std::getline(records, line);) {
    // Row ends are counted for plane 0 only, since the dump has one plane.
    if (line.find("EOL plane 0 row") != std::string::npos) ++rowEnds;
    if (line.find("pattern run of") != std::string::npos) ++patternRuns;
    if (line.find("bit string of") != std::string::npos) ++bitStrings;
    EXPECT_EQ(line.find("solid"), std::string::npos) << line;
    EXPECT_EQ(line.find("of 0 repetitions"), std::string::npos) << line;
    EXPECT_EQ(line.find("beyond"), std::string::npos) << line;
  }
  // 350 is the EGAHIRES height, so there is exactly one row end per screen row.
  EXPECT_EQ(rowEnds, 350);
  // The pattern must produce both kinds of record, or one encoder path goes untested.
  EXPECT_GT(patternRuns, 0);
  EXPECT_GT(bitStrings, 0);
}

}  // namespace
}  // namespace kalmiro
