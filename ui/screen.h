#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display.h"
#include "platform/graphics.h"
#include "platform/poll.h"
#include "platform/text_screen.h"
#include "platform/text_trim.h"
#include "ui/frame_state.h"

namespace kalmiro {

// Screen kinds of `text` and `setr`: each chooses the key-bar text and the
// right-hand title text.
namespace screen_kind {
inline constexpr int kMenuKey = -1;       // "ESC = Menu" on both sides
inline constexpr int kPlain = 0;          // no key text
inline constexpr int kMoveOn = 1;         // "PgDn = Move on"
inline constexpr int kMoveOnAndBack = 2;  // "PgDn = Move on ,  PgUp = Move back"
inline constexpr int kCalculator = 3;     // "PgUp/PgDn = Change calculator"
inline constexpr int kEditor = 4;         // "E D I T O R"
inline constexpr int kHelp = 5;           // "H E L P"
inline constexpr int kList = 6;           // "L I S T"
}  // namespace screen_kind

// A saved bar strip: text rows on the text screen, a pixel block in graphics.
struct BarImage {
  TextImage text;
  PixelImage pixels;
  bool graphics = false;
};

// The text grid over both display modes, the palette routines, the fixed
// window set and the title and key bars. Every text the program shows goes
// through `disp`.
class Screen {
 public:
  Screen(Display& display, FrameState& state);

  // Reads the colour table row whose label equals state.adapterType (the
  // last row when none matches).
  void loadColourRow();
  int farbe(char letter) const;
  int barAttribute() const { return colours_[8]; }

  void disp(double row, int column, std::string_view text, char letter);
  void disp1(double& row, int column, std::string_view text, char letter, double step);
  void dsp(double row, int column, std::string_view text, int colour);

  void egamix();
  void resetmix();

  void setscr(int window);
  int askscr() const { return window_; }
  void cls();
  // Clears the selected graphics window: its pixels, and on a picture the
  // text kept for the cells whose centres lie in it, so that no earlier
  // label stays in the screen's text.
  void clearWindow();
  void clr(int firstRow, int lastRow, int firstColumn, int lastColumn);

  void text(int kind);
  void graphmode();
  void graphik();
  void setr(int kind);
  void bakr(BarImage& top, BarImage& bottom);
  void rstr(const BarImage& top, const BarImage& bottom);

  TextImage textkeep(int firstColumn, int lastColumn, int firstRow, int lastRow) const;
  void textshow(const TextImage& image, int column, int row);
  // Graphics mode: keep the pixels under a rectangle of text cells and show
  // them back with the bottom-left cell at (column, row).
  PixelImage gridKeep(int firstColumn, int lastColumn, int firstRow, int lastRow);
  void gridShow(const PixelImage& image, int column, int row);

  void opencanvas(double left, double right, double bottom, double top);
  void gotocanvas();
  void openuserwindow(double left, double right, double bottom, double top);
  void gotouserwindow();
  void openwindow3(double left, double right, double bottom, double top);

  struct CharSize {
    int cellWidth, cellHeight, pixelWidth, pixelHeight, rows, columns;
  };
  CharSize charsize() const;
  // xcga: on the HIRES screen, doubles every pixel to the right so thin
  // lines show; `sideLines` also draws the left and right screen edges.
  void xcga(bool sideLines = true);

  // Opens windows 1..6 with their fixed bounds and sets hPixels, vPixels
  // and lineHeight from window 0.
  void openFixedWindows();
  // Switches to the text screen ("MONO") and applies the palette.
  void textMode();

  Display& display() { return display_; }
  FrameState& state() { return state_; }

 private:
  // Opens screen window n on the given screen fractions, selects it and sets
  // the colour of the attribute letter.
  void openWindowIn(int n, double left, double right, double bottom, double top, char colour);
  bool graphicsShown() const { return display_.graphicsShown(); }
  // Runs `draw` on window 0 with the world window set to the given one,
  // then restores the window, its world and the colour.
  template <typename Draw>
  void onWindow0(double x1, double x2, double y1, double y2, Draw draw);
  // The 80-column title and key bar lines for a screen kind.
  std::array<std::string, 2> barLines(int kind) const;

  Display& display_;
  FrameState& state_;
  std::array<int, 11> colours_{};
  int window_ = 0;
};

// weiter: PgUp (the last key) steps back, any other key forward, wrapping
// between 1 and count.
int weiter(int page, int count, int lastKey);

// What a page of a page cycle returns to send the cycle back to its first
// page (no key has the code 0).
inline constexpr int kFirstPage = 0;
// A cycle of `count` pages: show(page) shows page 1..count and returns the
// key that left it; the next page is weiter's, or page 1 after kFirstPage.
// Left only by an error (ESC raises error 27).
[[noreturn]] void pageCycle(int count, const std::function<int(int page)>& show);

// quadrant: the plot-layout offsets a and b.
void quadrant(int layout, int& a, int& b);

// Pads or cuts `text` to `width` bytes; right-justifies when `right`.
std::string field(std::string_view text, size_t width, bool right = false);

}  // namespace kalmiro
