#pragma once

// Whether a drawn circle is round on the screen: the bounding box of its
// pixels, measured on the 4:3 screen whatever the mode's pixel shape.
#include <algorithm>
#include <vector>

#include "platform/graphics.h"

namespace kalmiro::testing_support {

struct PixelBox {
  int left = 1 << 30;
  int top = 1 << 30;
  int right = -1;
  int bottom = -1;
  int count = 0;
  int width() const { return right - left + 1; }
  int height() const { return bottom - top + 1; }
};

// The bounding box of the pixels of `colour` inside `rect`, leaving out the
// rows and columns in which that colour runs as a line across `rect` (grid
// lines and axes of a frame: an eighth of the rect's width or height or more).
inline PixelBox colourBox(const Framebuffer& fb, const ScreenRect& rect, int colour) {
  auto is = [&](int x, int y) { return fb.at(x, y) == colour; };
  auto lineRow = [&](int y) {
    int n = 0;
    for (int x = rect.x; x < rect.x + rect.width; ++x) n += is(x, y);
    return 8 * n >= rect.width;
  };
  auto lineColumn = [&](int x) {
    int n = 0;
    for (int y = rect.y; y < rect.y + rect.height; ++y) n += is(x, y);
    return 8 * n >= rect.height;
  };
  std::vector<bool> rows(static_cast<size_t>(rect.height)),
      columns(static_cast<size_t>(rect.width));
  for (int y = 0; y < rect.height; ++y) rows[static_cast<size_t>(y)] = lineRow(rect.y + y);
  for (int x = 0; x < rect.width; ++x) columns[static_cast<size_t>(x)] = lineColumn(rect.x + x);
  PixelBox box;
  for (int y = rect.y; y < rect.y + rect.height; ++y) {
    if (rows[static_cast<size_t>(y - rect.y)]) continue;
    for (int x = rect.x; x < rect.x + rect.width; ++x) {
      if (columns[static_cast<size_t>(x - rect.x)] || !is(x, y)) continue;
      box.left = std::min(box.left, x);
      box.right = std::max(box.right, x);
      box.top = std::min(box.top, y);
      box.bottom = std::max(box.bottom, y);
      ++box.count;
    }
  }
  // A line row or column can hold the circle's own flat top, bottom or side
  // too: a run of three or more pixels beside the box, where the dotted grid
  // has single pixels. Solid axes (half the rect or more) are left out.
  auto run = [&](int x0, int y0, int dx, int dy, int length) {
    int longest = 0, current = 0;
    for (int i = 0; i < length; ++i) {
      current = is(x0 + i * dx, y0 + i * dy) ? current + 1 : 0;
      longest = std::max(longest, current);
    }
    return longest >= 3;
  };
  auto solidRow = [&](int y) {
    int n = 0;
    for (int x = rect.x; x < rect.x + rect.width; ++x) n += is(x, y);
    return 2 * n >= rect.width;
  };
  auto solidColumn = [&](int x) {
    int n = 0;
    for (int y = rect.y; y < rect.y + rect.height; ++y) n += is(x, y);
    return 2 * n >= rect.height;
  };
  if (box.count == 0) return box;
  for (int step = 0; step < 2; ++step) {
    if (box.top - 1 >= rect.y && !solidRow(box.top - 1) &&
        run(box.left, box.top - 1, 1, 0, box.width()))
      --box.top;
    if (box.bottom + 1 < rect.y + rect.height && !solidRow(box.bottom + 1) &&
        run(box.left, box.bottom + 1, 1, 0, box.width()))
      ++box.bottom;
    if (box.left - 1 >= rect.x && !solidColumn(box.left - 1) &&
        run(box.left - 1, box.top, 0, 1, box.height()))
      --box.left;
    if (box.right + 1 < rect.x + rect.width && !solidColumn(box.right + 1) &&
        run(box.right + 1, box.top, 0, 1, box.height()))
      ++box.right;
  }
  return box;
}

// Width over height of a box on the 4:3 screen of `screen` pixels, from the
// centres of its outermost pixels (a circle of diameter d pixel steps
// covers d + 1 pixels).
inline double screenAspect(const PixelBox& box, PixelSize screen) {
  return ((box.width() - 1) * 4.0 / screen.width) / ((box.height() - 1) * 3.0 / screen.height);
}

// Whether the box lies inside `rect` with a pixel to spare on every side.
inline bool strictlyInside(const PixelBox& box, const ScreenRect& rect) {
  return box.count > 0 && box.left > rect.x && box.top > rect.y &&
         box.right < rect.x + rect.width - 1 && box.bottom < rect.y + rect.height - 1;
}

}  // namespace kalmiro::testing_support
