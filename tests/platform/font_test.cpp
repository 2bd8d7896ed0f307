/*
 * Checks the three built-in fonts and the code page table. Each glyph is a column of row bytes,
 * one per pixel row, read through pixel(). The font tests look for blank glyphs, glyphs that look
 * alike, box lines that miss the cell edges and double lines that merge. The code page tests map
 * bytes to Unicode and back, then turn byte strings into UTF-8.
 */
#include "platform/font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/code_page.h"

namespace kalmiro {
namespace {

// Every font test runs over all three fonts.
const Font* const kFonts[] = {&font8x16(), &font8x14(), &font8x8()};

// The name comes from the glyph height, so failures say 8x16, 8x14 or 8x8.
std::string fontName(const Font& f) {
  return "8x" + std::to_string(f.height);
}

// Bit 0x80 is the leftmost column: x = 0 tests 0x80 and x = 7 tests 0x01.
bool pixel(const Font& f, uint8_t ch, int x, int y) {
  return f.glyph(ch)[y] & (0x80 >> x);
}

TEST(Font, SpecialGlyphsAreDrawnAndDifferFromTheQuestionMark) {
  // Box lines single, double and mixed, shades and blocks, arrows, the
  // raised dot, triangles, maths signs and the Greek letters.
  const std::vector<uint8_t> special = {
      0xB3, 0xC4, 0xDA, 0xBF, 0xC0, 0xD9, 0xC3, 0xB4, 0xC2, 0xC1, 0xC5, 0xBA, 0xCD, 0xC9, 0xBB,
      0xC8, 0xBC, 0xCC, 0xB9, 0xCB, 0xCA, 0xCE, 0xD5, 0xB8, 0xD4, 0xBE, 0xD6, 0xB7, 0xD3, 0xBD,
      0xC6, 0xB5, 0xC7, 0xB6, 0xD1, 0xCF, 0xD2, 0xD0, 0xD8, 0xD7, 0xB0, 0xB1, 0xB2, 0xDB, 0xDC,
      0xDD, 0xDE, 0xDF, 0xFE, 0x18, 0x19, 0x1A, 0x1B, 0x1D, 0x12, 0x10, 0x11, 0x1E, 0x1F, 0xF9,
      0xFA, 0xE3, 0xF3, 0xF2, 0xFD, 0xFB, 0xF8, 0xF1, 0xF6, 0xF7, 0xEC, 0xEF, 0xF0, 0xFC, 0xE0,
      0xE1, 0xE2, 0xE4, 0xE5, 0xE6, 0xE7, 0xE8, 0xE9, 0xEA, 0xEB, 0xED, 0xEE, 0x9B, 0x9C, 0x9D,
      0x9E, 0x9F, 0xA8, 0xA9, 0xAA, 0xAB, 0xAC, 0xAD, 0xAE, 0xAF, 0x14, 0x15, 0x7F, 0x01, 0x02};
  for (const Font* f : kFonts) {
    // Each special glyph is compared with this font's own '?' glyph.
    const auto question = f->glyph('?');
    for (uint8_t ch : special) {
      const auto g = f->glyph(ch);
      EXPECT_TRUE(std::any_of(g.begin(), g.end(), [](uint8_t r) { return r != 0; }))
          << "Blank glyph 0x" << std::hex << int(ch) << " in " << fontName(*f);
      // Compares as many rows as the glyph has, which is the same for every glyph in one font.
      EXPECT_FALSE(std::equal(g.begin(), g.end(), question.begin()))
          << "Glyph 0x" << std::hex << int(ch) << " is '?' in " << fontName(*f);
    }
  }
}

// Each pair of characters is compared, about 32,000 comparisons per font.
TEST(Font, EveryVisibleCharacterHasItsOwnGlyph) {
  for (const Font* f : kFonts) {
    for (int a = 1; a < 256; ++a) {
      // 0x20 and 0xFF are skipped as blanks, and byte 0 is never checked because the loop starts
      // at 1.
      if (a == 0x20 || a == 0xFF) continue;  // the blanks
      const auto ga = f->glyph(a);
      ASSERT_TRUE(std::any_of(ga.begin(), ga.end(), [](uint8_t r) { return r != 0; }))
          << "Blank glyph 0x" << std::hex << a << " in " << fontName(*f);
      // 0x20 still takes part as b: it is blank, so it can only equal another blank, which the
      // check above rules out.
      for (int b = a + 1; b < 256; ++b) {
        if (b == 0xFF) continue;
        const auto gb = f->glyph(b);
        EXPECT_FALSE(std::equal(ga.begin(), ga.end(), gb.begin()))
            << "0x" << std::hex << a << " and 0x" << b << " look the same in " << fontName(*f);
      }
    }
  }
}

// A side counts as touched when any pixel on that edge is set.
TEST(Font, BoxLinesReachTheCellEdges) {
  // For each box character the cell sides its lines must touch: left,
  // right, top, bottom.
  struct Case {
    uint8_t ch;
    bool left, right, top, bottom;
  };
  // Example: 0xC9 opens only to the right and downwards, so only right and bottom are true. The
  // full block 0xDB touches all four sides.
  const Case cases[] = {
      {0xC4, true, true, false, false}, {0xB3, false, false, true, true},
      {0xCD, true, true, false, false}, {0xBA, false, false, true, true},
      {0xCE, true, true, true, true},   {0xC5, true, true, true, true},
      {0xC9, false, true, false, true}, {0xBC, true, false, true, false},
      {0xD8, true, true, true, true},   {0xD7, true, true, true, true},
      {0xC7, false, true, true, true},  {0xB5, true, false, true, true},
      {0xDB, true, true, true, true},   {0xDA, false, true, false, true},
  };
  for (const Font* f : kFonts) {
    const int h = f->height;
    for (const Case& c : cases) {
      bool left = false, right = false, top = false, bottom = false;
      // Column 0 decides left and column 7 decides right, across every row.
      for (int y = 0; y < h; ++y) {
        left |= pixel(*f, c.ch, 0, y);
        right |= pixel(*f, c.ch, 7, y);
      }
      // Row 0 decides top and the last row, h - 1, decides bottom, so the check follows each
      // font's height.
      for (int x = 0; x < 8; ++x) {
        top |= pixel(*f, c.ch, x, 0);
        bottom |= pixel(*f, c.ch, x, h - 1);
      }
      const std::string with = "With 0x" + std::to_string(c.ch) + " in " + fontName(*f);
      EXPECT_EQ(left, c.left) << with;
      EXPECT_EQ(right, c.right) << with;
      EXPECT_EQ(top, c.top) << with;
      EXPECT_EQ(bottom, c.bottom) << with;
    }
  }
}

TEST(Font, DoubleLinesAreTwoLines) {
  for (const Font* f : kFonts) {
    // Rows of the horizontal double line that are set across the cell.
    int rows = 0;
    // A row equal to 0xFF is set in all eight columns. Exactly two such rows make two lines.
    for (int y = 0; y < f->height; ++y) rows += f->glyph(0xCD)[y] == 0xFF;
    EXPECT_EQ(rows, 2) << fontName(*f);
    // Columns of the vertical double line: two separate runs in every row.
    for (int y = 0; y < f->height; ++y) {
      const uint8_t r = f->glyph(0xBA)[y];
      int runs = 0;
      // A run starts where a bit is set and the bit to its left is clear, or at column 0. Example:
      // a row 0b01100110 has starts at x = 1 and x = 5, giving 2.
      for (int x = 0; x < 8; ++x) runs += (r & (0x80 >> x)) && (x == 0 || !(r & (0x80 >> (x - 1))));
      EXPECT_EQ(runs, 2) << fontName(*f) << " row " << y;
    }
  }
}

// Each listed pair must map both ways. The loop over 1 to 255 then proves that no two bytes share
// a code point.
TEST(CodePage, MapsBytesToUnicodeAndBack) {
  const struct {
    uint8_t byte;
    char32_t code;
  } cases[] = {{0x41, U'A'},      {0xF9, U'\u2219'}, {0x10, U'\u25BA'}, {0xE3, U'\u03C0'},
               {0xF3, U'\u2264'}, {0xF2, U'\u2265'}, {0xFD, U'\u00B2'}, {0xFB, U'\u221A'},
               {0xF8, U'\u00B0'}, {0xF1, U'\u00B1'}, {0xB0, U'\u2591'}, {0xCE, U'\u256C'},
               {0x7F, U'\u2302'}, {0xFF, U'\u00A0'}, {0x00, U'\0'},     {0xE1, U'\u00DF'}};
  for (const auto& c : cases) {
    EXPECT_EQ(cp437ToUnicode(c.byte), c.code) << "With byte " << int(c.byte);
    EXPECT_EQ(unicodeToCp437(c.code), c.byte) << "With byte " << int(c.byte);
  }
  // Byte 0 is left out: code points with no byte also give 0.
  for (int b = 1; b < 256; ++b)
    EXPECT_EQ(unicodeToCp437(cp437ToUnicode(b)), b) << "With byte " << b;
  // Several code points may map to one byte: 0xE1 maps back to U+00DF, not to beta.
  EXPECT_EQ(unicodeToCp437(U'\u03B2'), 0xE1);  // beta looks like the sharp s
  EXPECT_EQ(unicodeToCp437(U'\u03BC'), 0xE6);
  // CJK, the euro sign and a code point above the Basic Multilingual Plane all fall back to 0.
  EXPECT_EQ(unicodeToCp437(U'\u4E00'), 0);
  EXPECT_EQ(unicodeToCp437(U'\u20AC'), 0);
  EXPECT_EQ(unicodeToCp437(0x1F600), 0);
}

// Each byte becomes its code point in UTF-8, so one input byte can become two or three output
// bytes.
TEST(CodePage, Utf8) {
  EXPECT_EQ(cp437ToUtf8("x\xFAy \xC9\xCD\xBB \xE3\xFD"),
            "x\u00B7y \u2554\u2550\u2557 \u03C0\u00B2");
  EXPECT_EQ(cp437ToUtf8(""), "");
  // An embedded NUL is kept, so the conversion goes by string length, not by the first zero byte.
  EXPECT_EQ(cp437ToUtf8(std::string("a\0b", 3)), std::string("a\0b", 3));
}

}  // namespace
}  // namespace kalmiro
