/*
 * Turns the program's two picture sources, the text screen and the indexed framebuffer, into
 * 0xAARRGGBB images, and converts such images to RGBA bytes. Each renderer first sizes the output
 * with resize. It then builds a colour table from the palette once and fills every pixel by
 * lookup, so the palette is asked per colour, not per pixel.
 */
#include "platform/render.h"

#include "platform/font.h"

namespace kalmiro {

namespace {

// Resizing to an unchanged size keeps the vector's storage, so repeated renders do not reallocate;
// the callers overwrite every pixel.
void resize(RgbImage& out, int width, int height) {
  out.width = width;
  out.height = height;
  out.pixels.resize(static_cast<size_t>(width) * height);
}

}  // namespace

void renderText(const TextScreen& screen, const Palette& palette, RgbImage& out) {
  const Font& font = font8x16();
  constexpr int kCellW = 8, kCellH = 16;
  const int width = TextScreen::kColumns * kCellW;
  resize(out, width, TextScreen::kRows * kCellH);
  uint32_t colours[16];
  for (int i = 0; i < 16; ++i) colours[i] = palette.argb(i);
  const auto& cells = screen.cells();
  for (int row = 0; row < TextScreen::kRows; ++row) {
    for (int column = 0; column < TextScreen::kColumns; ++column) {
      const Cell cell = cells[row * TextScreen::kColumns + column];
      const uint32_t fg = colours[cell.attr & 15];
      // The background takes only 3 bits, dropping the blink bit, e.g. attr 0x9E gives foreground
      // 14 and background 1.
      const uint32_t bg = colours[(cell.attr >> 4) & 7];
      const auto glyph = font.glyph(cell.ch);
      uint32_t* dst =
          out.pixels.data() + static_cast<size_t>(row * kCellH) * width + column * kCellW;
      // dst advances one full picture row (640 pixels) per glyph row, so the 16 rows of a cell
      // land stacked.
      for (int y = 0; y < kCellH; ++y, dst += width) {
        const unsigned bits = glyph[y];
        // Bit 7 of each glyph byte is the leftmost pixel of the cell.
        for (int x = 0; x < kCellW; ++x) dst[x] = (bits & (0x80u >> x)) ? fg : bg;
      }
    }
  }
  // Cursor positions are 1-based and are checked before indexing, so an off-grid cursor is simply
  // not drawn. The bar covers pixel rows cr*16-2 and cr*16-1, e.g. rows 14 and 15 for row 1.
  const int cr = screen.cursorRow(), cc = screen.cursorColumn();
  if (screen.cursorVisible() && cr >= 1 && cr <= TextScreen::kRows && cc >= 1 &&
      cc <= TextScreen::kColumns) {
    const uint32_t fg = colours[screen.at(cr, cc).attr & 15];
    for (int y = cr * kCellH - 2; y < cr * kCellH; ++y) {
      uint32_t* dst = out.pixels.data() + static_cast<size_t>(y) * width + (cc - 1) * kCellW;
      for (int x = 0; x < kCellW; ++x) dst[x] = fg;
    }
  }
}

void renderFramebuffer(const Framebuffer& fb, const Palette& palette, RgbImage& out) {
  resize(out, fb.width(), fb.height());
  // Indices are 0..15, but a 256-entry table needs no masking per pixel.
  uint32_t table[256];
  for (int i = 0; i < 256; ++i) table[i] = palette.argb(i);
  const uint8_t* src = fb.pixels().data();
  uint32_t* dst = out.pixels.data();
  const size_t n = fb.pixels().size();
  for (size_t i = 0; i < n; ++i) dst[i] = table[src[i]];
}

void rgbaBytes(const RgbImage& image, std::vector<uint8_t>& out) {
  out.resize(image.pixels.size() * 4);
  uint8_t* dst = out.data();
  // Alpha is written as 255 whatever the pixel's own alpha byte holds.
  for (uint32_t pixel : image.pixels) {
    *dst++ = static_cast<uint8_t>(pixel >> 16);
    *dst++ = static_cast<uint8_t>(pixel >> 8);
    *dst++ = static_cast<uint8_t>(pixel);
    *dst++ = 255;
  }
}

}  // namespace kalmiro
