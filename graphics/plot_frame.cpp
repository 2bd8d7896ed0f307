#include "graphics/plot_frame.h"

#include <algorithm>
#include <cmath>

#include "data/messages.h"
#include "numbers/number_format.h"

namespace kalmiro {

namespace {

// Largest end magnitude and smallest widths of a showable range.
constexpr double kLargestEnd = 1e300;
constexpr double kSmallestWidth = 1e-290;
constexpr double kSmallestRelativeWidth = 1e-6;
// Bound of every search over powers of ten: more than the whole double range.
constexpr int kPowerSearches = 700;

double roundTo(double x, double scale) {
  return std::round(x * scale) / scale;
}
// Quotients of tick arithmetic are rounded to 5 decimals so that 0.3 / 0.1
// counts as 3, not as 2.9999999999999996.
double round5(double x) {
  return roundTo(x, 1e5);
}
double pow10(double e) {
  return std::pow(10.0, e);
}
// The exponent of the power of ten at or below x > 0, with a little slack
// for steps such as 0.09999999999999999.
double decade(double x) {
  return std::floor(std::log10(x) + 1e-9);
}

// x to 8 significant digits; 0 stays 0.
double eightDigits(double x) {
  if (x == 0 || !std::isfinite(x)) return x;
  const double p = pow10(std::floor(std::log10(std::abs(x))));
  return p * roundTo(x / p, 1e7);
}

[[noreturn]] void improper() {
  raiseMessage(Msg::kImproperInterval);
}

// The value of tick i; sums of steps that miss 0 by rounding noise are 0, so
// that no label reads "2.8e-17".
double tickValue(const TickRange& range, size_t i) {
  const double v = range.lo + static_cast<double>(i) * range.step;
  return std::abs(v) < 1e-9 * range.step ? 0.0 : v;
}

size_t tickCount(const TickRange& range) {
  if (!(range.step > 0) || !std::isfinite(range.step) || !std::isfinite(range.lo) ||
      !std::isfinite(range.hi))
    improper();
  const double spans = std::floor((range.hi - range.lo) / range.step + 0.5);
  if (!(spans >= 0) || spans > kMaxTicks - 1) improper();
  return static_cast<size_t>(spans) + 1;
}

}  // namespace

bool showable(bool log, double lo, double hi) {
  if (!std::isfinite(lo) || !std::isfinite(hi) || lo > hi) return false;
  if (log) {
    if (lo < 1 / kLargestEnd || hi > kLargestEnd) return false;
    const double decades = std::ceil(std::log10(0.99 * hi)) - std::floor(std::log10(lo));
    return decades <= kMaxTicks - 1;
  }
  const double size = std::max(std::abs(lo), std::abs(hi));
  const double width = hi - lo;
  return size <= kLargestEnd && width >= kSmallestWidth && width >= kSmallestRelativeWidth * size;
}

void nicer(double& lo, double& hi) {
  if (!std::isfinite(lo) || !std::isfinite(hi)) return;
  if (hi == lo) hi = lo + 1;
  lo = eightDigits(lo);
  hi = eightDigits(hi);
  const double lo0 = lo, hi0 = hi;
  if (lo == std::floor(lo) && hi == std::floor(hi) && std::abs(hi - lo) < 15) return;
  // Equal after the rounding: nothing to widen, and the search below would
  // never find a power of ten below a zero width.
  if (lo0 == hi0) return;

  double p = pow10(std::floor(std::log10(std::max(std::abs(lo), std::abs(hi)))));
  // Quotient and remainder (in units of p) of the reduced ends; the
  // quotient is rounded first so that 0.3 / 0.1 leaves no remainder.
  double q = roundTo(hi / p, 1e7);
  double whole = std::floor(q);
  double rest = q - whole;
  if (rest > 0) hi = ((whole == 0 || whole == 1) && rest < 0.5) ? 1.5 * p : (whole + 1) * p;
  q = roundTo(lo / p, 1e7);
  whole = std::floor(q);
  rest = q - whole;
  lo = whole * p;
  if (whole == -1 && rest > 0.5) lo += 0.5 * p;

  const double width0 = std::abs(lo0 - hi0);
  if (!(std::abs(lo - hi) > 0) || width0 / std::abs(lo - hi) >= 0.75) return;
  for (int i = 0; i < kPowerSearches && p >= width0; ++i) p /= 10;
  if (!(p > 0)) return;
  lo = p * std::floor(round5(lo0 / p));
  hi = p * std::ceil(round5(hi0 / p));
}

TickRange ticks(bool log, double lo, double hi) {
  if (lo > hi) std::swap(lo, hi);
  if (log) {
    if (!showable(true, lo, hi)) improper();
    TickRange r{std::floor(std::log10(lo)), std::ceil(std::log10(0.99 * hi)), 1};
    if (r.hi < r.lo + 1) r.hi = r.lo + 1;
    return r;
  }
  if (lo == hi) {
    if (lo == 0)
      hi = 1;
    else
      lo = 0;
    if (lo > hi) std::swap(lo, hi);
  }
  if (!showable(false, lo, hi)) improper();

  const double n = (lo < 0 && hi > 0) ? 2 : 1;
  double p = pow10(std::floor(std::log10(hi - lo)));
  auto spans = [&](double step) {
    return std::ceil(round5(hi / step)) - std::floor(round5(lo / step));
  };
  auto multiple = [](double x, double step) {
    const double q = round5(x / step);
    return q == std::floor(q);
  };
  const double halves = 2 * (hi - lo) / p;
  if (multiple(lo, p / 2) && multiple(hi, p / 2) && halves >= 3 && halves <= 10)
    return {lo, hi, p / 2};

  // The power of ten one below the first at which the range needs no more
  // than its n spans (two when it crosses zero). "No more" rather than
  // "exactly": a negative end of -1e-300 rounds to 0 and leaves one span at
  // any step.
  if (spans(p) <= n) {
    for (int i = 0; i < kPowerSearches && p > 0; ++i) {
      p /= 10;
      if (!(spans(p) <= n)) break;
    }
  } else {
    for (int i = 0; i < kPowerSearches && std::isfinite(p); ++i) {
      p *= 10;
      if (spans(p) <= n) break;
    }
    p /= 10;
  }
  if (!(p > 0) || !std::isfinite(p)) improper();

  TickRange r{p * std::floor(round5(lo / p)), p * std::ceil(round5(hi / p)), p};
  if ((r.hi - r.lo) / r.step < 7) {
    r.step /= 2;
    if (hi <= r.hi - r.step) r.hi -= r.step;
    if (lo >= r.lo + r.step) r.lo += r.step;
    if ((r.hi - r.lo) / r.step < 4) r.step /= 5;
  }
  for (int i = 0; i < kMaxTicks && r.hi - r.step >= hi; ++i) r.hi -= r.step;
  for (int i = 0; i < kMaxTicks && r.lo + r.step <= lo; ++i) r.lo += r.step;
  tickCount(r);
  return r;
}

TickRange ultticks(bool log, double lo, double hi) {
  TickRange r = ticks(log, lo, hi);
  r.step = pow10(decade(r.step) + 1);
  r.lo = r.step * std::floor(round5(r.lo / r.step));
  r.hi = r.step * std::ceil(round5(r.hi / r.step));
  tickCount(r);
  return r;
}

std::vector<std::string> makems(bool log, const TickRange& range, int width) {
  const size_t count = tickCount(range);
  std::vector<std::string> labels;
  labels.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    const double v = tickValue(range, i);
    labels.push_back(standard(log ? pow10(v) : v, width));
  }
  return labels;
}

void thinms(std::vector<std::string>& labels, bool log, const TickRange& range) {
  if (log || labels.size() <= 4 || !(range.step > 0) || !std::isfinite(range.step)) return;
  const double p = pow10(decade(range.step));
  const double twice = 2 * std::floor(range.step / p + 0.5);
  auto stays = [&](size_t i) {
    return std::fmod(std::floor(tickValue(range, i) / p + 0.5), twice) == 0;
  };
  if (labels.size() == 5 && !stays(0)) return;
  for (size_t i = 0; i < labels.size(); ++i)
    if (!stays(i)) labels[i].clear();
}

namespace {

struct LabelLengths {
  double first = 0;  // of the first x label
  double last = 0;   // of the last x label
  double longestY = 0;
};

LabelLengths lengthsOf(const FrameLayout& f) {
  LabelLengths l;
  if (!f.xLabels.empty()) {
    l.first = static_cast<double>(f.xLabels.front().size());
    l.last = static_cast<double>(f.xLabels.back().size());
  }
  for (const std::string& s : f.yLabels)
    l.longestY = std::max(l.longestY, static_cast<double>(s.size()));
  return l;
}

// The frame box: the window less the label column at the left, the label
// row and the marks below, and half a label beyond the last x tick and the
// top y tick. Marks are lengthened where the first x label would run into
// the y labels or the lowest y label into the x labels. The marks end a
// pixel above the x labels, and where the first x label reaches under the
// y labels the lowest y label, centred on the frame's bottom line, ends a
// pixel above them too. All edges are whole pixels so that the canvas fits
// exactly inside.
void inbox(FrameLayout& f, int px, int py, double cw, double ch, double labelHeight) {
  const LabelLengths l = lengthsOf(f);
  const double yRoom = l.longestY * cw;
  const double xRoom = f.xLabels.empty() ? 0 : ch;
  const double halfFirst = l.first * cw / 2;
  bool longerY = false, longerX = false;
  if (halfFirst > yRoom + f.yMark) {
    f.yMark = static_cast<int>(std::ceil(halfFirst - yRoom));
    longerY = true;
  }
  if (ch / 2 > xRoom + f.xMark) {
    f.xMark = static_cast<int>(std::ceil(ch / 2 - xRoom));
    longerX = true;
  }
  if (longerY && longerX) f.xMark = static_cast<int>(std::ceil(ch / 2));

  f.left = std::ceil(yRoom + std::max(f.yMark, 1) + 1);
  f.right = (px - 1) - l.last * cw / 2;
  if (f.right != std::floor(f.right)) f.right = std::floor(f.right) - 1;
  f.bottom = std::ceil(xRoom + std::max(f.xMark, 2)) + (xRoom > 0 ? 1 : 0);
  const bool cornerLabels = !f.xLabels.empty() && !f.xLabels.front().empty() &&
                            !f.yLabels.empty() && !f.yLabels.front().empty();
  if (cornerLabels && f.left - halfFirst <= yRoom)
    f.bottom = std::max(f.bottom, std::ceil(1.5 * labelHeight + 1));
  f.top = std::floor((py - 1) - (f.yLabels.empty() ? 0 : ch / 2));
  // A window too small for its labels still gets a box with one pixel
  // inside.
  f.right = std::max(f.right, f.left + 2);
  f.top = std::max(f.top, f.bottom + 2);
}

// Half the widest pair of neighbouring x labels, in pixels.
double widestPair(const std::vector<std::string>& labels, double cw) {
  double widest = 0;
  for (size_t i = 0; i + 1 < labels.size(); ++i)
    widest = std::max(widest, (labels[i].size() + labels[i + 1].size()) * cw / 2);
  return widest;
}

}  // namespace

FrameLayout layoutFrame(bool logX, bool logY, double h0, double h1, double v0, double v1, int px,
                        int py, int cw, int ch, int xMark, int yMark, int labelHeight,
                        std::string_view yUnit) {
  FrameLayout f;
  f.x = ticks(logX, h0, h1);
  f.y = ticks(logY, v0, v1);
  f.xMark = xMark;
  f.yMark = yMark;
  auto labelAndFit = [&] {
    f.xLabels = makems(logX, f.x);
    f.yLabels = makems(logY, f.y);
    for (std::string& label : f.yLabels) label += yUnit;
    inbox(f, px, py, cw, ch, labelHeight > 0 ? labelHeight : ch);
  };
  labelAndFit();
  if ((f.top - f.bottom) / static_cast<double>(f.yLabels.size()) < ch) {
    f.y = ultticks(logY, v0, v1);
    labelAndFit();
  }
  auto thin = [&] {
    thinms(f.xLabels, logX, f.x);
    thinms(f.yLabels, logY, f.y);
  };
  thin();
  if (widestPair(f.xLabels, cw) > (f.right - f.left) / static_cast<double>(f.xLabels.size())) {
    f.x = ultticks(logX, h0, h1);
    labelAndFit();
    thin();
  }
  return f;
}

PlotFrame::PlotFrame(Graphics& graphics, PlotWindow& window, PlotFrameState& state,
                     FrameColours colours)
    : graphics_(graphics), window_(window), state_(state), colours_(colours) {}

void PlotFrame::grid(double xmin, double xmax, double ymin, double ymax, int scaling, int screen,
                     std::string_view yUnit) {
  const bool lx = logX(scaling), ly = logY(scaling);
  auto logEnds = [](double& from, double& to) {
    if (from <= 0) from = 0.1;
    if (to <= 0) to = std::abs(to);
  };
  if (lx) logEnds(xmin, xmax);
  if (ly) logEnds(ymin, ymax);
  // Both ranges are checked as sethr and setvr will store them, before the
  // screen is touched.
  auto check = [](bool log, double a, double b) {
    // Tested first: min and max would drop a NaN.
    if (!std::isfinite(a) || !std::isfinite(b)) improper();
    double lo = std::min(a, b), hi = std::max(a, b);
    if (!log) nicer(lo, hi);
    if (!showable(log, lo, hi)) improper();
  };
  check(lx, xmin, xmax);
  check(ly, ymin, ymax);

  graphics_.selectWindow(screen);
  graphics_.clearWindow();
  setskala(scaling);
  sethr(xmin, xmax);
  setvr(ymin, ymax);
  drawframe(yUnit);
  graphics_.selectWindow(screen);
}

void PlotFrame::setskala(int scaling) {
  state_.logX = logX(scaling);
  state_.logY = logY(scaling);
}

void PlotFrame::sethr(double a, double b) {
  state_.hmin = std::min(a, b);
  state_.hmax = std::max(a, b);
  if (!state_.logX) nicer(state_.hmin, state_.hmax);
}

void PlotFrame::setvr(double a, double b) {
  state_.vmin = std::min(a, b);
  state_.vmax = std::max(a, b);
  if (!state_.logY) nicer(state_.vmin, state_.vmax);
}

void PlotFrame::askhr(double& a, double& b) const {
  a = state_.hmin;
  b = state_.hmax;
}

void PlotFrame::askvr(double& a, double& b) const {
  a = state_.vmin;
  b = state_.vmax;
}

void PlotFrame::drawframe(std::string_view yUnit) {
  // The user window lies on the current window's screen area and counts in
  // pixels from its lower left corner.
  const ScreenRect area = graphics_.screenRect();
  double l, r, b, t;
  graphics_.fractionsOf(area, l, r, b, t);
  graphics_.openWindow(kUserWindow, l, r, b, t);
  graphics_.selectWindow(kUserWindow);
  const int px = area.width, py = area.height;
  graphics_.setWorld(0.0001, px - 1, 0.0001, py - 1);
  const int cw = static_cast<int>(std::lround(graphics_.cellWidth()));
  const int ch = static_cast<int>(std::lround(graphics_.cellHeight()));

  const FrameLayout f =
      layoutFrame(state_.logX, state_.logY, state_.hmin, state_.hmax, state_.vmin, state_.vmax, px,
                  py, cw, ch, state_.xMark, state_.yMark, graphics_.font().height, yUnit);
  state_.xMark = f.xMark;
  state_.yMark = f.yMark;
  state_.xLabels = f.xLabels;
  state_.yLabels = f.yLabels;

  graphics_.setColour(colours_.frame);
  graphics_.outlineRect(f.left, f.bottom, f.right, f.top);
  auto along = [](size_t k, size_t n, double from, double to) {
    return n == 1 ? (from + to) / 2 : from + static_cast<double>(k) / (n - 1) * (to - from);
  };
  for (size_t k = 0; k < f.xLabels.size(); ++k) {
    const double x = along(k, f.xLabels.size(), f.left, f.right);
    graphics_.line(x, f.bottom, x, f.bottom - f.xMark);
    graphics_.text(x, 0, f.xLabels[k], HJust::Centre, VJust::Bottom);
  }
  const double labelRight = lengthsOf(f).longestY * cw - 1;
  for (size_t k = 0; k < f.yLabels.size(); ++k) {
    const double y = along(k, f.yLabels.size(), f.bottom, f.top);
    graphics_.line(f.left, y, f.left - f.yMark, y);
    graphics_.text(labelRight, y, f.yLabels[k], HJust::Right, VJust::Centre);
  }

  // The canvas covers the pixels strictly inside the frame lines.
  const int inLeft = static_cast<int>(f.left) + 1, inRight = static_cast<int>(f.right) - 1;
  const int inBottom = static_cast<int>(f.bottom) + 1, inTop = static_cast<int>(f.top) - 1;
  const ScreenRect canvas{area.x + inLeft, area.y + (py - 1 - inTop), inRight - inLeft + 1,
                          inTop - inBottom + 1};
  graphics_.fractionsOf(canvas, l, r, b, t);
  graphics_.openWindow(kCanvasWindow, l, r, b, t);
  graphics_.selectWindow(kCanvasWindow);
  graphics_.clearWindow();

  state_.hmin = f.x.lo;
  state_.hmax = f.x.hi;
  state_.xStep = f.x.step;
  state_.vmin = f.y.lo;
  state_.vmax = f.y.hi;
  state_.yStep = f.y.step;
  setcanvascoords();
  gridlines();
}

void PlotFrame::setcanvascoords() {
  graphics_.selectWindow(kCanvasWindow);
  const PixelSize pixels = graphics_.pixelSize();
  const double w = (state_.hmax - state_.hmin) / (pixels.width + 1);
  const double u = (state_.vmax - state_.vmin) / (pixels.height + 1);
  graphics_.setWorld(state_.hmin + 1.0001 * w, state_.hmax - w, state_.vmin + 1.0001 * u,
                     state_.vmax - u);
}

namespace {

// The positions of the grid lines of one axis between lo and hi: the
// interior ticks of a linear axis; the decades of a logarithmic one with
// the lines of 2..9 times each decade in between.
std::vector<double> gridPositions(bool log, double lo, double hi, double step) {
  std::vector<double> at;
  if (!(step > 0)) return at;
  const double limit = log ? hi + step / 2 : hi - step / 2;
  for (int k = log ? 0 : 1; k <= kMaxTicks; ++k) {
    const double v = lo + k * step;
    if (v > limit) break;
    at.push_back(v);
    if (log && v + step <= limit)
      for (int m = 2; m <= 9; ++m) at.push_back(v + std::log10(m) * step);
  }
  return at;
}

}  // namespace

void PlotFrame::gridlines() {
  state_.keptHorizontal = false;
  state_.keptVertical = false;
  window_.setcutflag(0);
  graphics_.setColour(colours_.grid);
  auto gridLine = [&](double xa, double ya, double xb, double yb) {
    if (colours_.sharedGrid)
      sharedPatternLine(xa, ya, xb, yb, false);
    else
      window_.plotline(xa, ya, xb, yb, 3, scaling::kNormal);
  };
  auto axis = [&](double xa, double ya, double xb, double yb) {
    if (colours_.sharedGrid)
      sharedPatternLine(xa, ya, xb, yb, true);
    else
      window_.plotline(xa, ya, xb, yb, 1, scaling::kNormal);
  };

  const double x0 = state_.hmin, x1 = state_.hmax, xs = state_.xStep;
  const double y0 = state_.vmin, y1 = state_.vmax, ys = state_.yStep;
  const std::vector<double> xLines = gridPositions(state_.logX, x0, x1, xs);
  const std::vector<double> yLines = gridPositions(state_.logY, y0, y1, ys);
  auto inside = [](double v, double lo, double hi) { return v > lo && v < hi; };

  // The first line of each direction is drawn dot by dot and kept; the
  // others are its image stamped with "or". The vertical image is kept on
  // the clean canvas, which is cleared again before the horizontal line is
  // drawn, so that neither image carries dots of the other direction.
  size_t firstV = xLines.size(), firstH = yLines.size();
  for (size_t i = 0; i < xLines.size() && !state_.keptVertical; ++i) {
    const double x = xLines[i];
    if (!inside(x, x0, x1)) continue;
    gridLine(x, y0 - ys, x, y1 + ys);
    state_.verticalLine = graphics_.keep(x, y0 - ys, x, y1 + ys);
    state_.keptVertical = state_.verticalLine.width > 0;
    firstV = i;
  }
  if (state_.keptVertical) graphics_.clearWindow();
  for (size_t i = 0; i < yLines.size() && !state_.keptHorizontal; ++i) {
    const double y = yLines[i];
    if (!inside(y, y0, y1)) continue;
    gridLine(x0 - xs, y, x1 + xs, y);
    state_.horizontalLine = graphics_.keep(x0 - xs, y, x1 + xs, y);
    state_.keptHorizontal = state_.horizontalLine.width > 0;
    firstH = i;
  }

  const WorldWindow canvas = graphics_.world();
  if (state_.keptVertical)
    for (size_t i = firstV; i < xLines.size(); ++i)
      if (inside(xLines[i], x0, x1))
        graphics_.show(state_.verticalLine, xLines[i], canvas.y1, Combine::Or);
  if (state_.keptHorizontal)
    for (size_t i = firstH + 1; i < yLines.size(); ++i)
      if (inside(yLines[i], y0, y1))
        graphics_.show(state_.horizontalLine, canvas.x1, yLines[i], Combine::Or);

  if (!state_.logX) axis(0, y0 - ys, 0, y1 + ys);
  if (!state_.logY) axis(x0 - xs, 0, x1 + xs, 0);
  // The curves are drawn next, in the canvas colour.
  graphics_.setColour(colours_.canvas);
}

void PlotFrame::sharedPatternLine(double x1, double y1, double x2, double y2, bool axis) {
  const WorldWindow w = graphics_.world();
  const PixelSize pixels = graphics_.pixelSize();
  const bool vertical = x1 == x2;
  // The line's extent cut to the window, and the world length of a pixel
  // along it.
  const double windowLo = vertical ? std::min(w.y1, w.y2) : std::min(w.x1, w.x2);
  const double windowHi = vertical ? std::max(w.y1, w.y2) : std::max(w.x1, w.x2);
  const int count = vertical ? pixels.height : pixels.width;
  if (count < 1) return;
  const double pixel = count > 1 ? (windowHi - windowLo) / (count - 1) : 0;
  const double lo = std::max(std::min(vertical ? y1 : x1, vertical ? y2 : x2), windowLo);
  const double hi = std::min(std::max(vertical ? y1 : x1, vertical ? y2 : x2), windowHi);
  if (!(lo <= hi)) return;
  // Pixel steps counted from the window's edge, so that every line of a
  // direction has its dots in the same places.
  const int first = pixel > 0 ? static_cast<int>(std::ceil((lo - windowLo) / pixel - 1e-9)) : 0;
  const int last = pixel > 0 ? static_cast<int>(std::floor((hi - windowLo) / pixel + 1e-9)) : 0;
  auto at = [&](int step) { return windowLo + step * pixel; };
  const int period = axis ? kAxisDash + kAxisGap : kSharedGridDotPeriod;
  for (int step = first; step <= last; ++step) {
    const int phase = step % period;
    if (!(axis ? phase < kAxisDash : phase == 0)) continue;
    if (vertical)
      graphics_.point(x1, at(step));
    else
      graphics_.point(at(step), y1);
  }
}

}  // namespace kalmiro
