/*
 * Draws into an indexed framebuffer through numbered windows. Each window is a rectangle of screen
 * fractions laid out in pixels for the current display mode, with a world range that toDevice maps
 * onto its pixels, y growing upwards. Drawing methods convert world points to device positions,
 * then clip and rasterise them through plot and span, which write inside the current window. Each
 * operation then calls markChanged once. Text drawing also records each text with its cell and
 * clip box, so shownTexts can later tell which characters the picture still shows.
 */
#include "platform/graphics.h"

#include <algorithm>
#include <cmath>

#include "platform/clip.h"
#include "platform/display_mode.h"
#include "platform/error.h"

namespace kalmiro {

namespace {

// Device positions far outside any screen are clamped before rounding so
// that the conversion to int stays defined.
constexpr double kFar = 1e9;

double clampFar(double v) {
  return std::clamp(v, -kFar, kFar);
}
// Ties round up: 2.5 gives 3 and -2.5 gives -2.
int roundPixel(double v) {
  return static_cast<int>(std::floor(clampFar(v) + 0.5));
}
// Rounding that resolves ties away from the centre, for symmetric shapes.
int roundLow(double v) {
  // Ties round down, 2.5 giving 2, for the low end of a span; roundHigh gives 3, so a span centred
  // between pixels widens equally on both sides.
  return static_cast<int>(std::ceil(clampFar(v) - 0.5));
}
int roundHigh(double v) {
  return static_cast<int>(std::floor(clampFar(v) + 0.5));
}

bool finite(double a, double b) {
  return std::isfinite(a) && std::isfinite(b);
}

[[noreturn]] void fail(const std::string& text) {
  throw Error(kGraphicsError, text);
}

// openWindow and closeWindow pass first = 1, so window 0 can never be reopened or closed;
// selectWindow passes 0.
void checkWindowNumber(int n, int first) {
  if (n < first || n >= Graphics::kWindows) fail("Invalid window number: " + std::to_string(n));
}

}  // namespace

Graphics::Graphics() {
  // Window 0 is marked open before setMode so that setMode lays it out.
  windows_[0].open = true;
  setMode(display_mode::kVga);
}

void Graphics::setMode(std::string_view name) {
  // A name that matches none of the modes falls back to VGA. For Hercules and VGA the cell height
  // is the screen height over 25, for example 480 / 25 = 19.2.
  if (name == display_mode::kEgaHires)
    mode_ = {std::string(display_mode::kEgaHires), 640, 350, &font8x14(), 8, 14, 8};
  else if (name == display_mode::kHires)
    mode_ = {std::string(display_mode::kHires), 640, 200, &font8x8(), 8, 8, 8};
  else if (name == display_mode::kHercules)
    mode_ = {std::string(display_mode::kHercules), 720, 348, &font8x14(), 9, 348.0 / 25, 9};
  else
    mode_ = {std::string(display_mode::kVga), 640, 480, &font8x16(), 8, 480.0 / 25, 8};
  fb_.resize(mode_.width, mode_.height);
  // Remembered texts hold screen positions and glyphs of the old mode, so they are dropped.
  texts_.clear();
  // Open windows keep their fractions and get new pixel rectangles.
  for (Window& w : windows_)
    if (w.open) layout(w);
}

void Graphics::layout(Window& w) const {
  const int screenW = mode_.width, screenH = mode_.height;
  // Example on 640x480: left 0.25, right 0.75, bottom 0 and top 0.5 give x0 160, y0 240, width 320
  // and height 240; top counts up from the bottom of the screen.
  w.x0 = std::min(static_cast<int>(std::lround(w.left * screenW)), screenW - 1);
  w.y0 = std::min(static_cast<int>(std::lround((1 - w.top) * screenH)), screenH - 1);
  // The max keeps every window at least one pixel wide and high, and with fractions in 0..1 the
  // rectangle stays inside the screen.
  w.width = std::max(1, static_cast<int>(std::lround(w.right * screenW)) - w.x0);
  w.height = std::max(1, static_cast<int>(std::lround((1 - w.bottom) * screenH)) - w.y0);
}

void Graphics::openWindow(int n, double left, double right, double bottom, double top) {
  checkWindowNumber(n, 1);
  auto fraction = [](double f) { return std::isnan(f) ? 0.0 : std::clamp(f, 0.0, 1.0); };
  left = fraction(left);
  right = fraction(right);
  bottom = fraction(bottom);
  top = fraction(top);
  // After clamping, equal or reversed edges are refused.
  if (!(left < right) || !(bottom < top)) fail("Empty window: " + std::to_string(n));
  Window& w = windows_[n];
  // Resetting the slot drops any world set earlier for this number, even when it is the current
  // window.
  w = Window{};
  w.open = true;
  w.left = left;
  w.right = right;
  w.bottom = bottom;
  w.top = top;
  layout(w);
}

void Graphics::closeWindow(int n) {
  checkWindowNumber(n, 1);
  windows_[n].open = false;
  // Closing the current window makes window 0 current; the closed window's pixels stay on the
  // screen.
  if (current_ == n) current_ = 0;
}

void Graphics::selectWindow(int n) {
  checkWindowNumber(n, 0);
  if (!windows_[n].open) fail("Window not open: " + std::to_string(n));
  current_ = n;
}

void Graphics::setWorld(double x1, double x2, double y1, double y2) {
  if (!finite(x1, x2) || !finite(y1, y2) || x1 == x2 || y1 == y2) fail("Empty world window");
  Window& w = windows_[current_];
  // Only the current window gets the world; reversed ranges such as x1 > x2 are accepted and flip
  // that axis.
  w.customWorld = true;
  w.world = {x1, x2, y1, y2};
}

WorldWindow Graphics::world() const {
  const Window& w = win();
  if (w.customWorld) return w.world;
  // Without setWorld, world units are pixels numbered from 1.
  return {1, static_cast<double>(w.width), 1, static_cast<double>(w.height)};
}

PixelSize Graphics::pixelSize() const {
  return {win().width, win().height};
}

ScreenRect Graphics::screenRect() const {
  const Window& w = win();
  return {w.x0, w.y0, w.width, w.height};
}

void Graphics::fractionsOf(const ScreenRect& rect, double& left, double& right, double& bottom,
                           double& top) const {
  const double width = mode_.width, height = mode_.height;
  // This is the inverse of layout, with y fractions counted from the bottom: on a 480-high screen,
  // y 240 and height 240 give top 0.5 and bottom 0.
  left = rect.x / width;
  right = (rect.x + rect.width) / width;
  top = 1 - rect.y / height;
  bottom = 1 - (rect.y + rect.height) / height;
}

TextSize Graphics::textSize() const {
  // A small tolerance keeps 480 / 19.2 at 25 rows despite rounding.
  return {static_cast<int>(std::floor(win().height / mode_.cellHeight + 1e-9)),
          static_cast<int>(std::floor(win().width / mode_.cellWidth + 1e-9))};
}

Graphics::Device Graphics::toDevice(double x, double y) const {
  const Window& w = win();
  const WorldWindow ww = world();
  // World x1 maps to column 0 and x2 to column width-1, and y1 maps to the bottom row. Under the
  // default world, a 640-wide window maps x 1 to 0 and x 640 to 639.
  const double fx = (x - ww.x1) / (ww.x2 - ww.x1) * (w.width - 1);
  // A one-pixel window under the default world divides 0 by 0 here; the resulting NaN is rejected
  // by the callers' finite checks.
  const double fy = (y - ww.y1) / (ww.y2 - ww.y1) * (w.height - 1);
  return {fx, (w.height - 1) - fy};
}

void Graphics::plot(int x, int y, int colour) {
  const Window& w = win();
  // Coordinates are relative to the window; pixels outside it are dropped, and marking the change
  // is left to the caller.
  if (x < 0 || y < 0 || x >= w.width || y >= w.height) return;
  fb_.data()[static_cast<size_t>(w.y0 + y) * fb_.width() + (w.x0 + x)] =
      static_cast<uint8_t>(colour);
}

void Graphics::span(int y, int xa, int xb, int colour) {
  const Window& w = win();
  if (y < 0 || y >= w.height) return;
  // The inclusive range xa..xb is clipped to the window's columns.
  xa = std::max(xa, 0);
  xb = std::min(xb, w.width - 1);
  if (xa > xb) return;
  uint8_t* row = fb_.data() + static_cast<size_t>(w.y0 + y) * fb_.width() + w.x0;
  std::fill(row + xa, row + xb + 1, static_cast<uint8_t>(colour));
}

void Graphics::deviceLine(Device a, Device b, int colour) {
  if (!finite(a.x, a.y) || !finite(b.x, b.y)) return;
  const Window& w = win();
  // The box is a hair inside the window's outer pixel edges so that the
  // clipped ends round to pixels of the window.
  constexpr double kEdge = 0.5 - 1e-6;
  if (!clipSegment(a.x, a.y, b.x, b.y, -kEdge, w.width - 1 + kEdge, -kEdge, w.height - 1 + kEdge))
    return;
  // Bresenham's algorithm on the rounded ends: (0,0) to (3,1) plots (0,0), (1,0), (2,1) and (3,1),
  // moving x and y together on a diagonal step.
  int x0 = roundPixel(a.x), y0 = roundPixel(a.y);
  const int x1 = roundPixel(b.x), y1 = roundPixel(b.y);
  const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
  const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    plot(x0, y0, colour);
    if (x0 == x1 && y0 == y1) break;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

void Graphics::polyline(std::span<const Point> points) {
  // A single point is drawn as a point; an empty span draws nothing but still marks a change.
  if (points.size() == 1) {
    point(points[0].x, points[0].y);
    return;
  }
  // Each segment joins consecutive points; a shared vertex is plotted twice, which changes
  // nothing.
  for (size_t i = 1; i < points.size(); ++i)
    deviceLine(toDevice(points[i - 1].x, points[i - 1].y), toDevice(points[i].x, points[i].y),
               colour_);
  // The change is marked once for the whole polyline, since deviceLine and plot never mark it.
  fb_.markChanged();
}

void Graphics::line(double x1, double y1, double x2, double y2) {
  const Point points[2] = {{x1, y1}, {x2, y2}};
  polyline(points);
}

void Graphics::point(double x, double y) {
  const Device d = toDevice(x, y);
  if (!finite(d.x, d.y)) return;
  plot(roundPixel(d.x), roundPixel(d.y), colour_);
  fb_.markChanged();
}

void Graphics::fillPolygon(std::span<const Point> points) {
  if (points.empty()) return;
  std::vector<Device> d;
  d.reserve(points.size());
  double top = kFar, bottom = -kFar;
  for (const Point& p : points) {
    const Device v = toDevice(p.x, p.y);
    // A single non-finite vertex cancels the whole fill.
    if (!finite(v.x, v.y)) return;
    d.push_back({clampFar(v.x), clampFar(v.y)});
    top = std::min(top, d.back().y);
    bottom = std::max(bottom, d.back().y);
  }
  const Window& w = win();
  // Rows run over the vertex y range, clipped to the window.
  const int firstRow = std::max(0, roundLow(top));
  const int lastRow = std::min(w.height - 1, roundHigh(bottom));
  std::vector<double> crossings;
  for (int row = firstRow; row <= lastRow; ++row) {
    crossings.clear();
    for (size_t i = 0; i < d.size(); ++i) {
      const Device& a = d[i];
      // The last vertex joins the first; a horizontal edge never passes the test below, so its
      // division by b.y - a.y never happens.
      const Device& b = d[(i + 1) % d.size()];
      // Half-open in y so a vertex shared by two edges counts once.
      if ((a.y <= row && row < b.y) || (b.y <= row && row < a.y))
        crossings.push_back(a.x + (row - a.y) * (b.x - a.x) / (b.y - a.y));
    }
    // Sorted crossings pair up even-odd, filling from the ceil of one to the floor of the next.
    // Device corners (2,1) and (6,4) fill columns 2..6 on rows 1..3; row 4 gets no crossings and
    // is left to the outline.
    std::sort(crossings.begin(), crossings.end());
    for (size_t i = 0; i + 1 < crossings.size(); i += 2)
      span(row, static_cast<int>(std::ceil(crossings[i])),
           static_cast<int>(std::floor(crossings[i + 1])), colour_);
  }
  // The outline adds the edges, including bottom rows and slivers the half-open spans leave out.
  for (size_t i = 0; i < d.size(); ++i) deviceLine(d[i], d[(i + 1) % d.size()], colour_);
  fb_.markChanged();
}

bool Graphics::pixelRect(double x1, double y1, double x2, double y2, int& left, int& top,
                         int& right, int& bottom) const {
  const Device a = toDevice(x1, y1), b = toDevice(x2, y2);
  if (!finite(a.x, a.y) || !finite(b.x, b.y)) return false;
  const Window& w = win();
  // Corners may come in any order; the rounded rectangle is inclusive and clipped to the window,
  // and false means none of it is inside.
  left = std::max(0, roundPixel(std::min(a.x, b.x)));
  right = std::min(w.width - 1, roundPixel(std::max(a.x, b.x)));
  top = std::max(0, roundPixel(std::min(a.y, b.y)));
  bottom = std::min(w.height - 1, roundPixel(std::max(a.y, b.y)));
  return left <= right && top <= bottom;
}

void Graphics::fillRectColour(double x1, double y1, double x2, double y2, int colour) {
  int l, t, r, b;
  if (!pixelRect(x1, y1, x2, y2, l, t, r, b)) return;
  for (int y = t; y <= b; ++y) span(y, l, r, colour);
  fb_.markChanged();
}

void Graphics::clearRect(double x1, double y1, double x2, double y2) {
  fillRectColour(x1, y1, x2, y2, background_);
}

void Graphics::fillRect(double x1, double y1, double x2, double y2) {
  fillRectColour(x1, y1, x2, y2, colour_);
}

void Graphics::outlineRect(double x1, double y1, double x2, double y2) {
  // The fifth point repeats the first to close the outline.
  const Point points[5] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}};
  polyline(points);
}

void Graphics::clearWindow() {
  const Window& w = win();
  for (int y = 0; y < w.height; ++y) span(y, 0, w.width - 1, background_);
  fb_.markChanged();
}

void Graphics::ellipseInRect(double x1, double y1, double x2, double y2, bool filled) {
  const Device a = toDevice(x1, y1), b = toDevice(x2, y2);
  if (!finite(a.x, a.y) || !finite(b.x, b.y)) return;
  const int l = roundPixel(std::min(a.x, b.x)), r = roundPixel(std::max(a.x, b.x));
  const int t = roundPixel(std::min(a.y, b.y)), btm = roundPixel(std::max(a.y, b.y));
  // Centre and radii are in half pixels: l 0 and r 4 give cx 2 and rx 2, while l 0 and r 5 give cx
  // 2.5 and rx 2.5.
  const double cx = (static_cast<double>(l) + r) / 2, cy = (static_cast<double>(t) + btm) / 2;
  const double rx = (static_cast<double>(r) - l) / 2, ry = (static_cast<double>(btm) - t) / 2;
  const Window& w = win();
  // One pass over the rows gives each row's span; for the outline a second
  // pass over the columns closes the gaps where the curve runs flat.
  for (int y = std::max(t, 0); y <= std::min(btm, w.height - 1); ++y) {
    const double q = ry == 0 ? 0 : (y - cy) / ry;
    // Each row's half width solves the ellipse equation. With cx, cy, rx and ry all 2, row 1 has q
    // -0.5 and dx about 1.73, so it spans columns 0..4. A zero ry makes q 0, so a flat ellipse
    // becomes one full-width row.
    const double dx = rx * std::sqrt(std::max(0.0, 1 - q * q));
    const int xa = roundLow(cx - dx), xb = roundHigh(cx + dx);
    if (filled) {
      span(y, xa, xb, colour_);
    } else {
      plot(xa, y, colour_);
      plot(xb, y, colour_);
    }
  }
  if (!filled) {
    // Columns are clipped to the window here; rows are left to plot.
    for (int x = std::max(l, 0); x <= std::min(r, w.width - 1); ++x) {
      const double q = rx == 0 ? 0 : (x - cx) / rx;
      const double dy = ry * std::sqrt(std::max(0.0, 1 - q * q));
      plot(x, roundLow(cy - dy), colour_);
      plot(x, roundHigh(cy + dy), colour_);
    }
  }
  fb_.markChanged();
}

int Graphics::textWidth(size_t length) const {
  // Lengths above 2^20 are capped so that length times the advance stays within int.
  return static_cast<int>(std::min<size_t>(length, 1u << 20)) * mode_.advance;
}

void Graphics::text(double x, double y, std::string_view text, HJust hjust, VJust vjust) {
  const Device d = toDevice(x, y);
  if (!finite(d.x, d.y) || text.empty()) return;
  const Font& font = *mode_.font;
  const int width = textWidth(text.size());
  int left = roundPixel(d.x);
  // Centre puts the middle of the text on the anchor; Right puts its last pixel there.
  if (hjust == HJust::Centre) left = roundPixel(d.x - (width - 1) / 2.0);
  if (hjust == HJust::Right) left -= width - 1;
  // Otherwise the glyph's bottom row sits on the anchor: with a 16-row font and anchor row 100,
  // the text covers rows 85..100. Top puts its first row there.
  int top = roundPixel(d.y) - (font.height - 1);
  if (vjust == VJust::Centre) top = roundPixel(d.y - (font.height - 1) / 2.0);
  if (vjust == VJust::Top) top = roundPixel(d.y);
  const Window& w = win();
  // Nine-pixel cells repeat the eighth column of the line-drawing characters
  // so that box lines join across cells.
  const bool wideCells = mode_.advance > font.width;
  for (size_t i = 0; i < text.size(); ++i) {
    const int cellLeft = left + static_cast<int>(i) * mode_.advance;
    // Cells only move right, so the first one past the right edge ends the loop; cells wholly to
    // the left are skipped.
    if (cellLeft >= w.width) break;
    if (cellLeft + mode_.advance <= 0) continue;
    const auto ch = static_cast<uint8_t>(text[i]);
    // Only characters 0xC0..0xDF get the ninth column, copied from the glyph's rightmost bit.
    const bool extend = wideCells && ch >= 0xC0 && ch <= 0xDF;
    const auto rows = font.glyph(ch);
    for (int row = 0; row < font.height; ++row) {
      const uint8_t bits = rows[row];
      if (bits == 0) continue;
      for (int bit = 0; bit < 8; ++bit)
        if (bits & (0x80 >> bit)) plot(cellLeft + bit, top + row, colour_);
      if (extend && (bits & 1)) plot(cellLeft + 8, top + row, colour_);
    }
  }
  fb_.markChanged();
  // The text is remembered in screen coordinates with the window's edges as its clip box, the
  // right and bottom edges exclusive.
  rememberText({left + w.x0, top + w.y0, mode_.advance, font.height, w.x0, w.y0, w.x0 + w.width,
                w.y0 + w.height, std::string(text), colour_});
}

void Graphics::rememberText(DrawnText drawn) {
  // Texts drawn over and over (a counter, a moving label) would pile up:
  // past the limit only those still shown are kept, and if that is not
  // enough, the newer half.
  constexpr size_t kLimit = 512;
  // The trim runs before each insertion, so the list never exceeds kLimit. A full list either
  // loses its blank entries or loses its 256 oldest, and then gains one.
  if (texts_.size() >= kLimit) {
    texts_.erase(std::remove_if(texts_.begin(), texts_.end(),
                                [&](const DrawnText& old) {
                                  return shownPart(old).text.find_first_not_of(' ') ==
                                         std::string::npos;
                                }),
                 texts_.end());
    if (texts_.size() >= kLimit) texts_.erase(texts_.begin(), texts_.begin() + kLimit / 2);
  }
  texts_.push_back(std::move(drawn));
}

DrawnText Graphics::shownPart(const DrawnText& drawn) const {
  // A character shows when every pixel of its glyph has one colour and some
  // pixel of its cell another; one that does not is a blank. The colour is
  // what the picture has now, which an exclusive-or over the text (a bar
  // behind it) may have changed; a character in a colour other than the
  // text's first shown one is a blank too.
  const Font& font = *mode_.font;
  DrawnText shown = drawn;
  int textColour = -1;
  for (size_t i = 0; i < drawn.text.size(); ++i) {
    const int cellLeft = drawn.left + static_cast<int>(i) * drawn.advance;
    // The current font is used; setMode clears the texts, so it is the font they were drawn with.
    const auto rows = font.glyph(static_cast<uint8_t>(drawn.text[i]));
    int glyphColour = -1;
    bool spoilt = false, anyOther = false;
    std::vector<int> others;
    // The row loop stops as soon as a glyph pixel differs.
    for (int row = 0; row < std::min(drawn.height, font.height) && !spoilt; ++row) {
      const int y = drawn.top + row;
      // Pixels outside the clip box are not judged. A character with no judged glyph pixel, such
      // as a space, keeps glyphColour -1 and becomes a blank.
      if (y < drawn.clipTop || y >= drawn.clipBottom) continue;
      for (int bit = 0; bit < 8; ++bit) {
        const int x = cellLeft + bit;
        if (x < drawn.clipLeft || x >= drawn.clipRight) continue;
        const int pixel = fb_.at(x, y);
        if (rows[row] & (0x80 >> bit)) {
          if (glyphColour < 0) glyphColour = pixel;
          spoilt = spoilt || pixel != glyphColour;
        } else {
          // Background pixels are kept and compared after the loop, since the glyph colour may
          // only be found after some of them.
          others.push_back(pixel);
        }
      }
    }
    for (int pixel : others) anyOther = anyOther || pixel != glyphColour;
    if (textColour < 0 && !spoilt && glyphColour >= 0 && anyOther) textColour = glyphColour;
    if (spoilt || glyphColour < 0 || !anyOther || glyphColour != textColour) shown.text[i] = ' ';
  }
  // The result carries the colour of the first shown character, or the drawn colour when none
  // shows.
  shown.colour = textColour < 0 ? drawn.colour : textColour;
  return shown;
}

std::vector<DrawnText> Graphics::shownTexts() const {
  std::vector<DrawnText> shown;
  // Newest first: a text whose top-left matches a newer shown text was drawn over and is skipped.
  // A newer text that shows nothing hides no older one, and the reverse below restores
  // oldest-first order.
  for (auto it = texts_.rbegin(); it != texts_.rend(); ++it) {
    const bool placeTaken = std::any_of(shown.begin(), shown.end(), [&](const DrawnText& later) {
      return later.left == it->left && later.top == it->top;
    });
    if (placeTaken) continue;
    DrawnText visible = shownPart(*it);
    if (visible.text.find_first_not_of(' ') != std::string::npos) shown.push_back(visible);
  }
  std::reverse(shown.begin(), shown.end());
  return shown;
}

PixelImage Graphics::keep(double x1, double y1, double x2, double y2) const {
  PixelImage image;
  int l, t, r, b;
  if (!pixelRect(x1, y1, x2, y2, l, t, r, b)) return image;
  const Window& w = win();
  // The copy is the inclusive, window-clipped rectangle row by row; nothing inside gives an empty
  // image.
  image.width = r - l + 1;
  image.height = b - t + 1;
  image.pixels.reserve(static_cast<size_t>(image.width) * image.height);
  for (int y = t; y <= b; ++y) {
    const uint8_t* row = fb_.pixels().data() + static_cast<size_t>(w.y0 + y) * fb_.width() + w.x0;
    image.pixels.insert(image.pixels.end(), row + l, row + r + 1);
  }
  return image;
}

void Graphics::show(const PixelImage& image, double x, double y, Combine combine) {
  // An image whose pixel count does not match width times height is ignored.
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<size_t>(image.width) * image.height)
    return;
  const Device d = toDevice(x, y);
  if (!finite(d.x, d.y)) return;
  const int left = roundPixel(d.x);
  // The anchor is the image's bottom-left pixel.
  const int top = roundPixel(d.y) - (image.height - 1);
  const Window& w = win();
  // ya..yb and xa..xb are the image rows and columns that land in the window; a top of -3 skips
  // the first three rows.
  const int ya = std::max(0, -top), yb = std::min(image.height, w.height - top);
  const int xa = std::max(0, -left), xb = std::min(image.width, w.width - left);
  for (int iy = ya; iy < yb; ++iy) {
    const uint8_t* src = image.pixels.data() + static_cast<size_t>(iy) * image.width;
    uint8_t* dst = fb_.data() + static_cast<size_t>(w.y0 + top + iy) * fb_.width() + (w.x0 + left);
    for (int ix = xa; ix < xb; ++ix) {
      // Source pixels are cut to 4 bits; applying Xor twice with the same image restores what was
      // below.
      const uint8_t s = src[ix] & 15;
      switch (combine) {
        case Combine::Copy:
          dst[ix] = s;
          break;
        case Combine::Xor:
          dst[ix] ^= s;
          break;
        case Combine::Or:
          dst[ix] |= s;
          break;
      }
    }
  }
  fb_.markChanged();
}

}  // namespace kalmiro
