/*
 * Switches the display between the text screen and the graphics framebuffer, renders whichever is
 * shown, and reads its cells back as UTF-8. Each mode change restores the standard palette, clears
 * the grid that belongs to the new mode and raises the version so frontends redraw.
 */
#include "platform/display.h"

#include "platform/code_page.h"
#include "platform/display_mode.h"

namespace kalmiro {

Display::Display() : palette_(Palette::standard()) {}

void Display::setMode(std::string_view name) {
  palette_ = Palette::standard();
  if (name == display_mode::kText || name == display_mode::kTextAtEnd) {
    mode_ = std::string(name);
    graphicsShown_ = false;
    text_.clear(7);
  } else {
    graphics_.setMode(name);
    // The name is read back from graphics, since the mode obtained may differ from the name asked
    // for.
    mode_ = graphics_.modeName();
    graphicsShown_ = true;
    gridText_.clear(0);
  }
  ++version_;
}

void Display::render(RgbImage& out) const {
  if (graphicsShown_)
    renderFramebuffer(graphics_.framebuffer(), palette_, out);
  else
    renderText(text_, palette_, out);
}

std::string Display::screenText() const {
  // With graphics shown, the text written through the grid is read, not the hidden text screen.
  const TextScreen& screen = graphicsShown_ ? gridText_ : text_;
  std::string out;
  for (int row = 1; row <= TextScreen::kRows; ++row) {
    std::string line;
    for (int column = 1; column <= TextScreen::kColumns; ++column) {
      uint8_t ch = screen.at(row, column).ch;
      // Only zero cells become blanks; other control bytes pass on and convert to their graphic
      // symbols.
      line += static_cast<char>(ch == 0 ? ' ' : ch);
    }
    out += cp437ToUtf8(line);
    out += '\n';
  }
  return out;
}

}  // namespace kalmiro
