#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/display_mode.h"
#include "platform/framebuffer.h"
#include "platform/graphics.h"
#include "platform/render.h"
#include "platform/text_screen.h"

namespace kalmiro {

// The display: the text screen, the graphics framebuffer and the palette,
// and which of them is shown. Setting a mode restores the standard palette,
// as the hardware does.
class Display {
 public:
  Display();

  // "MONO" and "TEXT" show the text screen; "VGA", "EGAHIRES", "HIRES" and
  // "HERCULES" the graphics framebuffer. Unknown names give "VGA".
  void setMode(std::string_view name);
  // The mode obtained, by name.
  const std::string& modeName() const { return mode_; }
  bool graphicsShown() const { return graphicsShown_; }

  TextScreen& text() { return text_; }
  const TextScreen& text() const { return text_; }
  Graphics& graphics() { return graphics_; }
  const Graphics& graphics() const { return graphics_; }
  Palette& palette() { return palette_; }
  const Palette& palette() const { return palette_; }

  // The text last written through the text grid into each cell while the
  // graphics screen is shown: what a graphics snap reports as text.
  TextScreen& gridText() { return gridText_; }
  const TextScreen& gridText() const { return gridText_; }

  // Renders what is shown now.
  void render(RgbImage& out) const;
  // The rows of what is shown as UTF-8 text, one line per row.
  std::string screenText() const;

  // Marks the picture as changed (drawing through graphics() does not count
  // by itself); frontends present only when this moved.
  void touch() { ++version_; }
  uint64_t version() const {
    return version_ + text_.version() + gridText_.version() + graphics_.framebuffer().version();
  }

 private:
  std::string mode_{display_mode::kText};
  bool graphicsShown_ = false;
  TextScreen text_;
  TextScreen gridText_;
  Graphics graphics_;
  Palette palette_;
  uint64_t version_ = 0;
};

}  // namespace kalmiro
