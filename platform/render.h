#pragma once

#include <cstdint>
#include <vector>

#include "platform/framebuffer.h"
#include "platform/text_screen.h"

namespace kalmiro {

// A true-colour picture, rows top first, each pixel 0xAARRGGBB.
struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
};

// Draws the 80 x 25 text screen into `out` (resized to 640 x 400) with the
// 8x16 font: foreground attr & 15, background (attr >> 4) & 7; the blink bit
// is ignored. A visible cursor on the grid fills the two bottom pixel rows of
// its cell in that cell's foreground colour. Never fails.
void renderText(const TextScreen& screen, const Palette& palette, RgbImage& out);

// Converts the indexed picture into `out` (resized to the same size), one
// table lookup per pixel. Never fails.
void renderFramebuffer(const Framebuffer& fb, const Palette& palette, RgbImage& out);

// The picture as bytes R, G, B, A per pixel, opaque, as a browser's canvas
// takes them; `out` is resized. Never fails.
void rgbaBytes(const RgbImage& image, std::vector<uint8_t>& out);

}  // namespace kalmiro
