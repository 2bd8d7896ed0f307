#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/check.h"

namespace kalmiro {

struct Rgb {
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
  bool operator==(const Rgb&) const = default;
};

// The 16 colours of the display. Indices use their low 4 bits, so any int is
// a valid index.
class Palette {
 public:
  static constexpr int kSize = 16;

  // Black, blue, green, cyan, red, magenta, brown, light grey, then the
  // bright variants of the same eight.
  static Palette standard();

  // Sets an entry from fractions 0..1 (clamped; NaN counts as 0), each
  // rounded to the nearest of 256 steps.
  void set(int index, double red, double green, double blue);
  void set(int index, Rgb colour) { entries_[index & 15] = colour; }
  Rgb at(int index) const { return entries_[index & 15]; }
  // The entry as 0xAARRGGBB with full alpha.
  uint32_t argb(int index) const;

  bool operator==(const Palette&) const = default;

 private:
  std::array<Rgb, kSize> entries_{};
};

// An indexed picture: one colour index 0..15 per pixel, rows top first.
// Coordinates are pixels, x 0..width-1 from the left, y 0..height-1 from the
// top. Reads outside give 0 and writes outside are ignored.
class Framebuffer {
 public:
  Framebuffer() = default;
  // Negative sizes count as 0.
  Framebuffer(int width, int height);

  // Changes the size and clears to colour 0; the version keeps counting.
  void resize(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

  uint8_t at(int x, int y) const { return contains(x, y) ? pixels_[index(x, y)] : 0; }
  // Stores the low 4 bits of `colour`.
  void set(int x, int y, int colour);
  void fill(int colour);

  const std::vector<uint8_t>& pixels() const { return pixels_; }
  // Direct access for the drawing services: they keep to the bounds and call
  // markChanged() once per operation.
  uint8_t* data() { return pixels_.data(); }
  void markChanged() { ++version_; }
  // Counts every change, so frontends present only changed pictures.
  uint64_t version() const { return version_; }

 private:
  std::size_t index(int x, int y) const {
    KALMIRO_CHECK(contains(x, y));
    return static_cast<std::size_t>(y) * width_ + x;
  }

  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> pixels_;
  uint64_t version_ = 0;
};

}  // namespace kalmiro
