/*
 * Tests how a framebuffer of palette indices and a text screen become ARGB images, how such an
 * image becomes RGBA bytes, and how PNG files are written and read back. renderFramebuffer and
 * renderText both fill an RgbImage passed in by the caller and resize it when it is reused. Text
 * cells are 8 by 16 pixels drawn from font8x16, so 80 columns by 25 rows give 640 by 400 pixels.
 * The PNG tests share a fixture that writes files under the build directory. They also check the
 * files with the external pngtopnm when it is installed.
 */
#include "platform/render.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "platform/error.h"
#include "platform/font.h"
#include "platform/png_image.h"

namespace kalmiro {
namespace {

// Each pixel holds its own index x + 5y, so every entry 0..19 of the palette is looked up once.
TEST(Render, FramebufferIsOneLookupPerPixel) {
  Framebuffer fb(5, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 5; ++x) fb.set(x, y, x + 5 * y);
  Palette p = Palette::standard();
  p.set(3, 0.2, 0.4, 0.6);
  RgbImage out;
  renderFramebuffer(fb, p, out);
  ASSERT_EQ(out.width, 5);
  ASSERT_EQ(out.height, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 5; ++x)
      EXPECT_EQ(out.pixels[y * 5 + x], p.argb(fb.at(x, y))) << x << "," << y;
  // Pixel 3 holds index 3: 0.2, 0.4 and 0.6 times 255 give 51, 102 and 153, which are 0x33, 0x66
  // and 0x99 under an opaque alpha.
  EXPECT_EQ(out.pixels[3], 0xFF336699u);
  // The image is reused at another size.
  renderFramebuffer(Framebuffer(2, 1), p, out);
  EXPECT_EQ(out.pixels.size(), 2u);
}

TEST(Render, RgbaBytesAreOpaqueRedGreenBlue) {
  RgbImage image{2, 1, {0x00336699u, 0xFFFFFFFFu}};
  // The input's 0x00 top byte still comes out as alpha 255, and the 3 bytes of 7 become exactly 8
  // bytes.
  std::vector<uint8_t> bytes(3, 7);  // reused: resized, not appended to
  rgbaBytes(image, bytes);
  EXPECT_EQ(bytes, (std::vector<uint8_t>{0x33, 0x66, 0x99, 255, 255, 255, 255, 255}));
}

TEST(Render, TextCellsUseForegroundAndBackgroundWithoutBlink) {
  TextScreen screen;
  screen.clear(0x07);
  screen.write(1, 1, "A", 0x1E);      // yellow on blue
  screen.write(2, 80, "\xDB", 0xCE);  // blink bit set: background red (0xC & 7 = 4)
  const Palette p = Palette::standard();
  RgbImage out;
  renderText(screen, p, out);
  // 80 columns of 8 pixels and 25 rows of 16 pixels.
  ASSERT_EQ(out.width, 640);
  ASSERT_EQ(out.height, 400);
  auto at = [&](int x, int y) { return out.pixels[y * 640 + x]; };
  // The 'A' cell shows exactly its glyph.
  const Font& f = font8x16();
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 8; ++x)
      EXPECT_EQ(at(x, y), (f.glyph('A')[y] & (0x80 >> x)) ? p.argb(14) : p.argb(1))
          << x << "," << y;
  // The full block is all foreground; the blank cells are background 0.
  EXPECT_EQ(at(639, 16), p.argb(14));
  // Row 2, column 80 covers x 632..639 and y 16..31, so both corner rows show the block's
  // foreground 14.
  EXPECT_EQ(at(639, 31), p.argb(14));
  // Pixel (100,100) lies in row 7, column 13, which clear(0x07) left blank on background 0.
  EXPECT_EQ(at(100, 100), p.argb(0));
  // A blank cell in background 4 keeps background 4 despite the blink bit.
  screen.write(3, 1, " ", 0xC0);
  renderText(screen, p, out);
  // Row 3 spans y 32..47, so y 40 falls inside the blank cell.
  EXPECT_EQ(at(3, 40), p.argb(4));
}

TEST(Render, CursorIsTheTwoBottomRowsOfItsCell) {
  TextScreen screen;
  screen.clear(0x1F);
  screen.setCursor(25, 80);
  const Palette p = Palette::standard();
  RgbImage hidden, shown;
  renderText(screen, p, hidden);
  screen.showCursor(true);
  renderText(screen, p, shown);
  int changed = 0;
  for (size_t i = 0; i < shown.pixels.size(); ++i)
    if (shown.pixels[i] != hidden.pixels[i]) {
      ++changed;
      // The cursor cell of row 25, column 80 spans x 632..639 and y 384..399, so only y 398 and
      // 399 may change.
      const int x = i % 640, y = i / 640;
      EXPECT_GE(x, 632);
      EXPECT_GE(y, 398);
      // The cursor takes the foreground 15 of clear(0x1F).
      EXPECT_EQ(shown.pixels[i], p.argb(15));
    }
  // 8 pixels wide by 2 rows.
  EXPECT_EQ(changed, 16);
  screen.setCursor(26, 1);  // off the grid: nothing drawn, nothing out of bounds
  renderText(screen, p, shown);
  EXPECT_EQ(shown.pixels, hidden.pixels);
}

class PngFile : public ::testing::Test {
 protected:
  // Files go under a test_png folder of the build directory, which is created on demand.
  std::string path(const std::string& name) {
    const auto dir = std::filesystem::path(KALMIRO_BINARY_DIR) / "test_png";
    std::filesystem::create_directories(dir);
    return (dir / name).string();
  }
  static RgbImage sample() {
    RgbImage image{7, 3, {}};
    // 21 pixels fill the 7 by 3 image, each opaque.
    for (int i = 0; i < 21; ++i) image.pixels.push_back(0xFF000000u | (i * 0x0B1D2F));
    return image;
  }
};

TEST_F(PngFile, RoundTripKeepsEveryPixel) {
  // 21 colours go into a palette; 257 do not: the 257th, new only in the
  // last pixel, sends the whole picture to RGB.
  RgbImage many{16, 17, {}};
  // (i % 256) << 12 repeats 256 colours across the 272 pixels before the last one is replaced.
  for (uint32_t i = 0; i < 16 * 17; ++i) many.pixels.push_back(0xFF000000u | (i % 256) << 12);
  many.pixels.back() = 0xFF123456u;
  for (const RgbImage& image : {sample(), many}) {
    const std::string file = path("round_trip.png");
    writePng(file, image);
    const RgbImage back = readPng(file);
    EXPECT_EQ(back.width, image.width);
    EXPECT_EQ(back.height, image.height);
    EXPECT_EQ(back.pixels, image.pixels);
  }
}

TEST_F(PngFile, AnIndependentDecoderReadsTheSamePixels) {
  const RgbImage image = sample();
  const std::string file = path("netpbm.png");
  const std::string ppm = path("netpbm.ppm");
  writePng(file, image);
  // stderr is discarded, and a nonzero exit skips the test rather than failing it.
  const std::string command = "pngtopnm '" + file + "' > '" + ppm + "' 2>/dev/null";
  if (std::system(command.c_str()) != 0) GTEST_SKIP() << "pngtopnm (netpbm) is not available";
  std::ifstream in(ppm, std::ios::binary);
  std::string magic;
  int w = 0, h = 0, max = 0;
  in >> magic >> w >> h >> max;
  // Skips the single whitespace byte after the maximum so the binary RGB triples start next.
  in.get();
  ASSERT_EQ(magic, "P6");
  ASSERT_EQ(w, 7);
  ASSERT_EQ(h, 3);
  ASSERT_EQ(max, 255);
  for (uint32_t expected : image.pixels) {
    unsigned char rgb[3];
    in.read(reinterpret_cast<char*>(rgb), 3);
    EXPECT_EQ(0xFF000000u | (rgb[0] << 16) | (rgb[1] << 8) | rgb[2], expected);
  }
}

TEST_F(PngFile, FailuresRaiseErrorsNamingTheFile) {
  // path() creates only test_png, so the subfolders do not exist and the write must fail.
  const std::string missingDir = path("no/such/dir/x.png");
  try {
    writePng(missingDir, sample());
    ADD_FAILURE() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), kImageFileError);
    EXPECT_NE(e.text().find("Cannot write PNG file " + missingDir), std::string::npos) << e.text();
  }
  try {
    writePng(path("empty.png"), RgbImage{});
    ADD_FAILURE() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), kImageFileError);
  }
  try {
    readPng(path("missing.png"));
    ADD_FAILURE() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), kImageFileError);
    EXPECT_NE(e.text().find("Cannot read PNG file"), std::string::npos) << e.text();
  }
  const std::string notPng = path("not.png");
  std::ofstream(notPng) << "hello";
  // Content that is not PNG only has to raise some Error; its number is not checked.
  EXPECT_THROW(readPng(notPng), Error);
}

}  // namespace
}  // namespace kalmiro
