/*
 * Holds the 16-colour palette and an indexed framebuffer whose version counter grows on every
 * change, so readers can tell when the picture differs.
 */
#include "platform/framebuffer.h"

#include <algorithm>
#include <cmath>

namespace kalmiro {

namespace {

uint8_t fractionToByte(double f) {
  // The negated test sends NaN, which fails every comparison, to 0 along with negatives.
  if (!(f > 0)) return 0;  // also NaN
  if (f >= 1) return 255;
  // Example: 0.5 * 255 = 127.5 rounds to 128.
  return static_cast<uint8_t>(std::lround(f * 255));
}

}  // namespace

Palette Palette::standard() {
  static constexpr uint32_t kVga[kSize] = {
      0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
      0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
  Palette p;
  // Each 0xRRGGBB value is split by shifting, and the casts keep the low byte.
  for (int i = 0; i < kSize; ++i)
    p.entries_[i] = Rgb{static_cast<uint8_t>(kVga[i] >> 16), static_cast<uint8_t>(kVga[i] >> 8),
                        static_cast<uint8_t>(kVga[i])};
  return p;
}

void Palette::set(int index, double red, double green, double blue) {
  // Index 17 & 15 gives entry 1.
  entries_[index & 15] = Rgb{fractionToByte(red), fractionToByte(green), fractionToByte(blue)};
}

uint32_t Palette::argb(int index) const {
  Rgb c = at(index);
  return 0xFF000000u | (uint32_t{c.red} << 16) | (uint32_t{c.green} << 8) | c.blue;
}

Framebuffer::Framebuffer(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<size_t>(width_) * height_, 0) {}

void Framebuffer::resize(int width, int height) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  // assign refills every pixel with 0 even when the size is unchanged.
  pixels_.assign(static_cast<size_t>(width_) * height_, 0);
  ++version_;
}

void Framebuffer::set(int x, int y, int colour) {
  if (!contains(x, y)) return;
  pixels_[index(x, y)] = static_cast<uint8_t>(colour & 15);
  ++version_;
}

void Framebuffer::fill(int colour) {
  std::fill(pixels_.begin(), pixels_.end(), static_cast<uint8_t>(colour & 15));
  ++version_;
}

}  // namespace kalmiro
