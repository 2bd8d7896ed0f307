#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/font.h"
#include "platform/framebuffer.h"

namespace kalmiro {

// Error number of misuse of the drawing services (bad window number, window
// not open, empty window or world rectangle).
inline constexpr int kGraphicsError = 5001;

struct Point {
  double x = 0;
  double y = 0;
};

// A world-coordinate window: x1 maps to the left pixel column, x2 to the
// right one, y1 to the bottom pixel row, y2 to the top one. Either pair may
// be reversed (e.g. y 25 at the bottom, 0 at the top).
struct WorldWindow {
  double x1 = 0;
  double x2 = 0;
  double y1 = 0;
  double y2 = 0;
  bool operator==(const WorldWindow&) const = default;
};

struct PixelSize {
  int width = 0;
  int height = 0;
  bool operator==(const PixelSize&) const = default;
};

// A window's place on the screen in whole pixels: its top-left pixel and
// its size.
struct ScreenRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const ScreenRect&) const = default;
};

struct TextSize {
  int rows = 0;
  int columns = 0;
  bool operator==(const TextSize&) const = default;
};

enum class HJust { Left, Centre, Right };
enum class VJust { Bottom, Centre, Top };
enum class Combine { Copy, Xor, Or };

// A rectangle of pixels kept by Graphics::keep; opaque to its owner.
struct PixelImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // rows top first
};

// The drawing services on one framebuffer: display modes, screen windows
// 0..6 with a world-coordinate window each, and primitives in the world
// coordinates of the current window, clipped to it.
//
// World points map linearly onto pixel centres and are rounded to the
// nearest pixel. Points with a non-finite coordinate draw nothing.
// A text drawn on the picture: the top-left pixel of its first character
// cell and the cells' size, the pixels of its window (drawing was clipped to
// them), its code page 437 bytes and its colour.
struct DrawnText {
  int left = 0;
  int top = 0;
  int advance = 8;
  int height = 16;
  int clipLeft = 0, clipTop = 0, clipRight = 0, clipBottom = 0;  // right and bottom excluded
  std::string text;
  int colour = 15;
};

class Graphics {
 public:
  static constexpr int kWindows = 7;

  // Starts in "VGA" with only window 0 open and selected, colour 15 on 0.
  Graphics();

  // "VGA" 640x480, "EGAHIRES" 640x350, "HIRES" 640x200, "HERCULES" 720x348;
  // any other name gives "VGA". Clears the picture to colour 0. Windows keep
  // their screen fractions and world windows; default world windows follow
  // the new pixel size.
  void setMode(std::string_view name);
  const std::string& modeName() const { return mode_.name; }
  const Framebuffer& framebuffer() const { return fb_; }
  // Full-screen size in pixels.
  PixelSize screenSize() const { return {fb_.width(), fb_.height()}; }
  const Font& font() const { return *mode_.font; }
  // Pixel width and height of one text cell of the mode (80 x 25 on the
  // full screen, so the height need not be whole).
  double cellWidth() const { return mode_.cellWidth; }
  double cellHeight() const { return mode_.cellHeight; }

  // Opens (or reopens) window n in 1..6 on the screen fractions given, x from
  // the left, y from the bottom; fractions are clamped to 0..1. Its world
  // window becomes the default. Throws kGraphicsError for n outside 1..6 or
  // an empty rectangle. Does not select it.
  void openWindow(int n, double left, double right, double bottom, double top);
  // Closes window n in 1..6 (selecting window 0 if it was current); closing
  // a closed window does nothing. Throws kGraphicsError for n outside 1..6.
  void closeWindow(int n);
  // Throws kGraphicsError for n outside 0..6 or a closed window.
  void selectWindow(int n);
  int currentWindow() const { return current_; }
  bool isOpen(int n) const { return n >= 0 && n < kWindows && windows_[n].open; }

  // World window of the current window. Throws kGraphicsError when x1 == x2,
  // y1 == y2 or a value is not finite.
  void setWorld(double x1, double x2, double y1, double y2);
  WorldWindow world() const;
  PixelSize pixelSize() const;
  // Where the current window lies on the screen.
  ScreenRect screenRect() const;
  // Fractions of the screen (for openWindow) that lay a window exactly on
  // the pixels of `rect`.
  void fractionsOf(const ScreenRect& rect, double& left, double& right, double& bottom,
                   double& top) const;
  TextSize textSize() const;

  // Colours use the low 4 bits of their values.
  void setColour(int colour) { colour_ = colour & 15; }
  int colour() const { return colour_; }
  void setBackground(int colour) { background_ = colour & 15; }
  int background() const { return background_; }

  // Lines through the points in order in the drawing colour.
  void polyline(std::span<const Point> points);
  void line(double x1, double y1, double x2, double y2);
  void point(double x, double y);
  // Fills the polygon by the even-odd rule (pixel centres inside) and draws
  // its outline, so thin shapes still show. Nothing is drawn when a
  // coordinate is not finite.
  void fillPolygon(std::span<const Point> points);
  // Rectangles between two opposite corners, corner pixels included.
  void clearRect(double x1, double y1, double x2, double y2);  // background colour
  void fillRect(double x1, double y1, double x2, double y2);
  void outlineRect(double x1, double y1, double x2, double y2);
  // The ellipse inscribed in the rectangle, as outline or filled.
  void ellipseInRect(double x1, double y1, double x2, double y2, bool filled);
  void clearWindow();

  // Draws code page 437 bytes with the mode's font in the drawing colour on
  // a transparent background. (x, y) is the text's left, centre or right
  // edge and its bottom, centre or top edge, by the justification.
  void text(double x, double y, std::string_view text, HJust hjust = HJust::Left,
            VJust vjust = VJust::Bottom);
  // Width in pixels of `length` characters in the mode's font.
  int textWidth(size_t length) const;
  // The texts drawn since the mode was set, as far as they still show, in
  // the colour they show in now: a character whose glyph was drawn over or
  // erased is a blank, and a text with nothing left is not listed. Of texts at the same place only the last
  // counts. For a frontend without pixels, which shows them as characters.
  std::vector<DrawnText> shownTexts() const;

  // Keeps the pixels of the rectangle between two world corners that lie in
  // the current window (an empty image when none do).
  PixelImage keep(double x1, double y1, double x2, double y2) const;
  // Shows an image with its lower-left pixel at the world point, clipped to
  // the current window. Xor twice restores the picture.
  void show(const PixelImage& image, double x, double y, Combine combine);

 private:
  struct Mode {
    std::string name;
    int width;
    int height;
    const Font* font;
    double cellWidth;
    double cellHeight;
    int advance;  // pixels from one character to the next
  };
  struct Window {
    bool open = false;
    double left = 0, right = 1, bottom = 0, top = 1;
    bool customWorld = false;
    WorldWindow world;
    // Pixel rectangle on the screen: top-left corner and size.
    int x0 = 0, y0 = 0, width = 0, height = 0;
  };
  // A device position: pixel column and row inside the current window,
  // both from its top-left corner, not rounded.
  struct Device {
    double x;
    double y;
  };

  void layout(Window& w) const;
  DrawnText shownPart(const DrawnText& drawn) const;
  void rememberText(DrawnText drawn);
  const Window& win() const { return windows_[current_]; }
  Device toDevice(double x, double y) const;
  // The rectangle of pixels between two world corners, clipped to the
  // window; false when empty or not finite.
  bool pixelRect(double x1, double y1, double x2, double y2, int& left, int& top, int& right,
                 int& bottom) const;
  void plot(int x, int y, int colour);  // window-relative, clipped
  void span(int y, int xa, int xb, int colour);
  void deviceLine(Device a, Device b, int colour);
  void fillRectColour(double x1, double y1, double x2, double y2, int colour);

  Mode mode_;
  Framebuffer fb_;
  std::array<Window, kWindows> windows_;
  int current_ = 0;
  int colour_ = 15;
  int background_ = 0;
  std::vector<DrawnText> texts_;
};

}  // namespace kalmiro
