/*
 * The screen-free arithmetic of four plotters: pieces of a piecewise function, a parametric curve,
 * a family f(x,k) and partial sums of a series. Each plotter builds a walk (PieceWalk,
 * ParameterSteps, a list of k, or a frame range) and passes it to a sampler that emits segments
 * through a SegmentSink and calls `poll` as it goes. The drawing wrappers plotabschn,
 * plotParametric and reihe3 set the colour on the window's graphics, build a CurveView and hand
 * the sampler a lambda that draws each segment with curveLine. The legend builders turn the typed
 * texts into page lines.
 */
#include "analysis/special_plots.h"

#include <algorithm>
#include <cmath>

#include "analysis/function_plot.h"
#include "numbers/number_format.h"
#include "numbers/number_image.h"
#include "platform/text_trim.h"

namespace kalmiro {

namespace {

// Ends beyond this magnitude are written as infinity in the legend.
constexpr double kInfinite = 1e90;
// From here on k + 1 == k for some k, so a sum cannot step by 1.
constexpr double kLargestStepped = 9007199254740992.0;  // 2^53

// Code page 437: "∞", "≤" and "Σ".
constexpr std::string_view kInfinity = "\xEC";
constexpr std::string_view kRelations[4] = {" < x < ", " < x \xF3 ", " \xF3 x < ", " \xF3 x \xF3 "};
constexpr std::string_view kSigma = "\xE4";

// A field that holds nothing but 0 (or nothing at all).
bool isZeroText(std::string_view text) {
  // Blanks are trimmed first, so " 0 " counts as zero, but "00" or "0.0" does not.
  const std::string t = trimmed(text);
  return t.empty() || t == "0";
}

// A negative type counts as 0 (open) and a type above 3 counts as 3 (closed).
int clampedType(int type) {
  return std::clamp(type, 0, 3);
}

std::string letterText(char letter) {
  return std::string(1, letter);
}

}  // namespace

// Scans from the last piece down, so an all-zero piece below a used one still counts: with pieces
// 1 and 3 filled and piece 2 all "0", the result is 3.
int pieceCount(std::span<const PieceTexts> pieces) {
  for (int i = static_cast<int>(pieces.size()); i >= 1; --i) {
    const PieceTexts& p = pieces[i - 1];
    if (!isZeroText(p.formula) || !isZeroText(p.left) || !isZeroText(p.right)) return i;
  }
  return 0;
}

int leftMarkerStyle(int type, bool endsDrawn) {
  if (!endsDrawn) return kNoMarker;
  const int t = clampedType(type);
  // Type 1 is open at the left, so its left end gets the square outline and its right end the
  // filled disc.
  return t == 0 || t == 1 ? kOpenEnd : kClosedEnd;
}

int rightMarkerStyle(int type, bool endsDrawn) {
  if (!endsDrawn) return kNoMarker;
  const int t = clampedType(type);
  return t == 0 || t == 2 ? kOpenEnd : kClosedEnd;
}

// The previous right end is held back one step, so it can be merged with or appended after the
// next piece's left marker.
std::vector<PieceMarker> pieceMarkers(std::span<const PieceEnds> pieces, double rangeRight) {
  std::vector<PieceMarker> markers;
  auto add = [&markers](const PieceMarker& m) {
    if (m.style != kNoMarker) markers.push_back(m);
  };
  // The previous piece's right end, and whether f is defined there.
  PieceMarker previous;
  bool previousDefined = false;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const PieceEnds& p = pieces[i];
    const int piece = static_cast<int>(i);
    const int leftStyle = leftMarkerStyle(p.type, p.endsDrawn);
    // A join needs exact equality of both x and f. Where one of the meeting ends is closed, the
    // junction gets no marker at all.
    const bool joins =
        p.atLeft && previousDefined && p.left == previous.at.x && *p.atLeft == previous.at.y;
    if (joins) {
      // Two open ends meeting leave the point itself out.
      if (leftStyle == kOpenEnd && previous.style == kOpenEnd)
        add({{p.left, *p.atLeft}, kOpenEnd, piece});
    } else {
      if (p.atLeft) add({{p.left, *p.atLeft}, leftStyle, piece});
      // The previous piece's right marker is appended after this piece's left marker, not before
      // it.
      if (previousDefined) add(previous);
    }
    // value_or(0) only fills the point; previousDefined keeps an undefined end out of both the
    // join and the final marker.
    previous = {{p.right, p.atRight.value_or(0)}, rightMarkerStyle(p.type, p.endsDrawn), piece};
    previousDefined = p.atRight.has_value();
  }
  // Example: pieces [0,1] type 3 and [1,2] type 0, both with f(1) = 2. They join at x = 1 with
  // closed and open ends, so no marker appears there. The disc at x = 0 is drawn, and the square
  // at x = 2 only if 2 < rangeRight.
  if (previousDefined && previous.at.x < rangeRight) add(previous);
  return markers;
}

PieceWalk pieceWalk(double a, double b, double rangeLeft, double rangeRight, double hmin,
                    double hmax, int samples, bool logX) {
  PieceWalk walk;
  walk.logX = logX;
  walk.samples = samples;
  // With no samples the walk keeps start = end = 0, and samplePiece returns at once.
  if (samples < 1) return walk;
  // Example, linear: a = -5, b = 3 over the range -2..10 gives start -2 and end 3, with a step of
  // 12/N. Under x-log with hmin = 0, hmax = 2 and N = 100, the step is the factor 10^0.02.
  const double h = (hmax - hmin) / samples;
  double left = std::min(rangeLeft, rangeRight), right = std::max(rangeLeft, rangeRight);
  if (logX) {
    left = std::pow(10.0, hmin);
    right = std::pow(10.0, hmax);
    walk.step = std::pow(10.0, h);
  } else {
    walk.step = h;
  }
  walk.start = std::max(a, left);
  walk.end = std::min(b, right);
  return walk;
}

void samplePiece(const CompiledFormula& f, const PieceWalk& walk, const SegmentSink& segment,
                 const Poll& poll, const CurveView* view) {
  if (walk.samples < 1) return;
  // The piece lies inside the frame, so N + 1 samples cover it; one more
  // ends it at its right end.
  SampleSteps steps;
  steps.start = walk.start;
  steps.end = walk.end;
  steps.step = walk.step;
  steps.logX = walk.logX;
  steps.limit = walk.samples + 1;
  steps.view = view;
  steps.endSample = true;
  sampleSteps(f, 0, steps, segment, poll);
}

// The clipping flag is switched on before sampling. The same N returned here also sizes the walk.
int plotabschn(PlotWindow& window, const PlotFrameState& frame, const CompiledFormula& f, double a,
               double b, double rangeLeft, double rangeRight, int colour, int accuracy,
               int scaling) {
  Graphics& graphics = window.graphics();
  graphics.setColour(colour);
  window.setcutflag(1);
  const int n = sampleCount(graphics.pixelSize().width, accuracy);
  const PieceWalk walk =
      pieceWalk(a, b, rangeLeft, rangeRight, frame.hmin, frame.hmax, n, logX(scaling));
  const CurveView view = curveView(window, scaling);
  CurvePen pen{1, scaling};
  samplePiece(
      f, walk, [&](Point p, Point q) { window.curveLine(p.x, p.y, q.x, q.y, pen); }, window.poll(),
      &view);
  return n;
}

// Rows: with n = 2 the formulas sit at rows 5 and 6, the separator at row 8 and the intervals at
// rows 9 and 10. The first value given to usingImage is the row.
std::vector<std::string> piecewiseLegend(std::span<const PieceLegend> pieces) {
  const int n = static_cast<int>(pieces.size());
  std::vector<std::string> lines;
  // The first line and the separator say nothing; they keep the legend's
  // shape (its first row and the gap between the two lists).
  lines.push_back(" 4 6 ");
  for (int i = 1; i <= n; ++i) {
    const PieceLegend& p = pieces[i - 1];
    const std::string letter = letterText(p.letter);
    lines.push_back(
        usingImage("## 6#f#(x) = ", {static_cast<double>(i + 4), letter, static_cast<double>(i)}) +
        trimmed(p.formula));
  }
  lines.push_back(usingImage("## 6 ", static_cast<double>(n + 6)));
  for (int i = 1; i <= n; ++i) {
    const PieceLegend& p = pieces[i - 1];
    const std::string letter = letterText(p.letter);
    // The typed end text is replaced only past ±1e90. Otherwise it is shown as typed, not as its
    // value.
    const std::string left = p.a < -kInfinite ? "-" + std::string(kInfinity) : trimmed(p.left);
    const std::string right = p.b > kInfinite ? std::string(kInfinity) : trimmed(p.right);
    lines.push_back(usingImage("## 6#f#: for ",
                               {static_cast<double>(n + 6 + i), letter, static_cast<double>(i)}) +
                    left + std::string(kRelations[clampedType(p.type)]) + right);
  }
  return lines;
}

// Example: x = "cos(k)", y = "sin(k)" gives "z*(cos(x))+(1-z)*(sin(x))". The parameter then
// travels in the x argument of value, and z selects the coordinate.
std::string parametricFormula(std::string_view x, std::string_view y) {
  std::string text = "z*(" + std::string(x) + ")+(1-z)*(" + std::string(y) + ")";
  for (std::size_t i = 0; i < text.size(); ++i)
    if (isVariable(text, i, "fkuyFKUY")) text[i] = 'x';
  return text;
}

ParameterSteps parameterSteps(double from, double to, int accuracy) {
  ParameterSteps steps;
  // Non-finite ends leave steps = 0, so sampleParametric draws nothing.
  if (!std::isfinite(from) || !std::isfinite(to)) return steps;
  if (from == to) to = from + 1;
  steps.from = from;
  // Accuracy 0..3 gives 100, 200, 400 or 800 steps; the clamp keeps the shift within 0..3.
  steps.steps = 100 << std::clamp(accuracy, 0, 3);
  steps.step = (to - from) / steps.steps;
  // A range whose width overflows to infinity gives a non-finite step, and the curve is then
  // skipped.
  if (!std::isfinite(steps.step)) steps.steps = 0;
  return steps;
}

namespace {

// The point of a parametric curve at k, where both coordinates evaluate.
std::optional<Point> parametricPoint(const CompiledFormula& f, double k) {
  Point p;
  // The x coordinate comes from z = 1 and the y coordinate from z = 0; both must evaluate.
  if (f.value(k, 0, 1, p.x) && f.value(k, 0, 0, p.y)) return p;
  return std::nullopt;
}

// The recursive halving of a parameter step, with its budget of
// evaluations: the two-dimensional form of the joining of function samples.
class ParametricJoiner {
 public:
  ParametricJoiner(const CompiledFormula& f, const CurveView& view, const SegmentSink& segment,
                   double step)
      : f_(f), view_(view), segment_(segment), narrowest_(kJumpWidth * std::abs(step)) {}

  void join(double ka, Point a, double kb, Point b) {
    const Point sa = shown(a), sb = shown(b);
    // The budget is shared by all recursive calls of one joiner. A new joiner is built per
    // parameter step, so each step gets its own budget.
    if (pixels(sa, sb) <= kSteepPixels || budget_ <= 0) {
      segment_(a, b);
      return;
    }
    const double k = ka + (kb - ka) / 2;
    // A long way over next to no parameter step is a jump.
    if (!(std::abs(kb - ka) >= narrowest_) || k == ka || k == kb) return;
    --budget_;
    const std::optional<Point> m = parametricPoint(f_, k);
    if (!m) return;
    // A midpoint near the middle of the chord, within the chord's box,
    // explains the distance by a smooth curve.
    const Point sm = shown(*m);
    const Point middle{(sa.x + sb.x) / 2, (sa.y + sb.y) / 2};
    const bool inBox = sm.x >= std::min(sa.x, sb.x) && sm.x <= std::max(sa.x, sb.x) &&
                       sm.y >= std::min(sa.y, sb.y) && sm.y <= std::max(sa.y, sb.y);
    // Example: for a 40-pixel chord whose midpoint is in the box and within 10 pixels of the
    // chord's middle, two segments are drawn and the recursion stops.
    if (inBox && pixels(sm, middle) <= std::max(1.0, pixels(sa, sb) / 4)) {
      segment_(a, *m);
      segment_(*m, b);
      return;
    }
    // Left half first, so segments are emitted in increasing k.
    join(ka, a, k, *m);
    join(k, *m, kb, b);
  }

 private:
  // A drawn point held within a few pixels of the window.
  Point shown(Point p) const {
    // Clamped points serve only for measuring: a point far off-screen counts as a few pixels
    // beyond the edge. The segments themselves use the unclamped points.
    const Point d = skala(p.x, p.y, view_.scaling);
    const double mx = kBeyondPixels * view_.pixelWidth, my = kBeyondPixels * view_.pixelHeight;
    return {std::clamp(d.x, view_.left - mx, view_.right + mx),
            std::clamp(d.y, view_.bottom - my, view_.top + my)};
  }
  // The distance between two shown points, in pixels.
  double pixels(Point p, Point q) const {
    // Each axis is divided by its own pixel size, since x and y units per pixel can differ.
    return std::hypot((q.x - p.x) / view_.pixelWidth, (q.y - p.y) / view_.pixelHeight);
  }

  const CompiledFormula& f_;
  const CurveView& view_;
  const SegmentSink& segment_;
  double narrowest_;
  int budget_ = kJoinEvaluations;
};

}  // namespace

void sampleParametric(const CompiledFormula& f, const ParameterSteps& steps,
                      const SegmentSink& segment, const Poll& poll, const CurveView* view) {
  std::optional<Point> previous;
  double previousK = 0;
  // steps + 1 points, i = 0..steps. An undefined point resets `previous`, breaking the curve
  // there.
  for (int i = 0; i <= steps.steps && steps.steps > 0; ++i) {
    const double k = steps.from + i * steps.step;
    const std::optional<Point> p = parametricPoint(f, k);
    if (p && previous && segment) {
      if (view)
        ParametricJoiner(f, *view, segment, steps.step).join(previousK, *previous, k, *p);
      else
        segment(*previous, *p);
    }
    previous = p;
    previousK = k;
    if (poll) poll();
  }
}

// No clipping flag is set here, unlike plotabschn.
void plotParametric(PlotWindow& window, const CompiledFormula& f, const ParameterSteps& steps,
                    int colour, int scaling) {
  window.graphics().setColour(colour);
  CurvePen pen{1, scaling};
  const CurveView view = curveView(window, scaling);
  sampleParametric(
      f, steps, [&](Point p, Point q) { window.curveLine(p.x, p.y, q.x, q.y, pen); }, window.poll(),
      &view);
}

std::vector<std::string> parametricLegend(std::string_view x, std::string_view y,
                                          std::string_view from, std::string_view to) {
  return {" 4 6Rx(k)=" + trimmed(x), " 6 6Ry(k)=" + trimmed(y),
          " 8 6Bk : " + trimmed(from) + ", ..., " + trimmed(to)};
}

std::vector<std::string> familyItems(std::string_view list) {
  std::vector<std::string> items;
  std::size_t at = 0;
  // Example: "1, 2,,3" yields "1" and "2"; the empty item stops the list before "3". A trailing
  // comma ends the list the same way.
  while (at <= list.size()) {
    std::size_t comma = list.find(',', at);
    if (comma == std::string_view::npos) comma = list.size();
    std::string item = trimmed(list.substr(at, comma - at));
    if (item.empty()) break;
    items.push_back(std::move(item));
    at = comma + 1;
  }
  return items;
}

std::vector<double> familyParameters(std::string_view f, std::string_view list, double from,
                                     double to, double step, int angleMode) {
  std::vector<double> ks;
  double k = 0;
  for (const std::string& item : familyItems(list)) {
    if (static_cast<int>(ks.size()) >= kMaxFamilyMembers) return ks;
    CompiledFormula value;
    double v = 0;
    // A failing item keeps the last k, so "1,oops" gives 1, 1.
    if (value.compile(item, angleMode) && value.value(0, 0, 0, v)) k = v;
    ks.push_back(k);
  }
  const bool listEmpty = ks.empty();
  // Only a literal k or K in f is looked for.
  if (f.find('k') == std::string_view::npos && f.find('K') == std::string_view::npos) from = to = 0;
  // The list alone is returned only when it is non-empty and from == to. Otherwise the range
  // values are appended after the list values, under the same cap.
  if (!(listEmpty || from != to)) return ks;
  if (!std::isfinite(from) || !std::isfinite(to) || !std::isfinite(step)) return ks;
  // Example: from 3 to 1 with step 1 gives s = -1 and the values 3, 2, 1. An empty list with no k
  // in f gives the single member 0.
  double s = (to > from ? 1 : to < from ? -1 : 0) * std::abs(step);
  if (s == 0) s = 1;
  // A hair beyond `to` still counts, so that rounding in from + i * s does
  // not lose the last member.
  const double last = to + std::abs(s) * 1e-9;
  double before = 0;
  for (int i = 0; static_cast<int>(ks.size()) < kMaxFamilyMembers; ++i) {
    const double value = from + i * s;
    if (s > 0 ? value > last : value < to - std::abs(s) * 1e-9) break;
    // Example: from 1e20 with step 1 gives value == before at i = 1, so only one member is drawn.
    if (i > 0 && value == before) break;
    ks.push_back(value);
    before = value;
  }
  return ks;
}

char memberLetter(int colour) {
  static constexpr char kLetters[] = "RGBS";
  // Indices outside 1..4 map to R or S.
  return kLetters[std::clamp(colour, 1, 4) - 1];
}

// Example, distinction 1 from (colour 1, style 4): the style wraps to 1 and the colour steps to 2.
// After 16 steps the look returns to (1, 1).
MemberLook nextMemberLook(MemberLook look, int distinction) {
  auto step = [](int& index) {
    ++index;
    if (index == 5) {
      index = 1;
      return true;
    }
    return false;
  };
  if (distinction == 1) {
    if (step(look.style)) step(look.colour);
  } else if (step(look.colour)) {
    step(look.style);
  }
  return look;
}

std::optional<std::string> repeatedLooksLegend(int line, int members) {
  if (members <= kDistinctLooks) return std::nullopt;
  return usingImage("## 6 ", static_cast<double>(line + 5)) + "looks repeat every " +
         std::to_string(kDistinctLooks) + " k";
}

std::string memberLegend(int line, char letter, double k, int style) {
  const std::string letterString = letterText(letter);
  const std::string value = fix0(k, 8);
  return usingImage("## 6#k = <####### ",
                    {static_cast<double>(line + 5), letterString, std::string_view(value)}) +
         styleSample(style);
}

bool seriesRowUsed(double k1, double k2) {
  // A NaN end passes this test; partialSum then returns nothing for it.
  return !(k1 > k2) && !(k1 == 0 && k2 == 0);
}

std::optional<double> partialSum(const CompiledFormula& f, double x, double k1, double k2,
                                 double dy) {
  if (!std::isfinite(k1) || !std::isfinite(k2) || k1 > k2) return std::nullopt;
  if (std::abs(k1) >= kLargestStepped || std::abs(k2) >= kLargestStepped) return std::nullopt;
  // Example: k1 = 1, k2 = 3.5 gives floor(2.5) + 1 = 3 terms, at k = 1, 2 and 3. With k1 = k2
  // there is one term.
  const double count = std::floor(k2 - k1) + 1;
  if (count > static_cast<double>(kMaxSeriesTerms)) return std::nullopt;
  double s = dy;
  for (long long j = 0; j < static_cast<long long>(count); ++j) {
    double term = 0;
    // k goes in the y argument with z = 0. One failing term makes the whole sum undefined at this
    // x.
    if (!f.value(x, k1 + static_cast<double>(j), 0, term)) return std::nullopt;
    s += term;
  }
  return s;
}

void sampleSeries(const CompiledFormula& f, double k1, double k2, double dy, double hmin,
                  double hmax, int samples, bool logX, const SegmentSink& segment, const Poll& poll,
                  const CurveView* view) {
  if (samples < 1 || !std::isfinite(hmin) || !std::isfinite(hmax)) return;
  const double h = (hmax - hmin) / samples;
  const CurveFunction sum = [&](double x) { return partialSum(f, x, k1, k2, dy); };
  std::optional<CurveSamples> joined;
  if (view != nullptr) joined.emplace(sum, *view, segment);
  Point previous;
  bool havePrevious = false;
  for (int i = 0; i <= samples; ++i) {
    // The last sample is pinned to hmax, so rounding in hmin + i * h cannot stop short of the
    // frame's end.
    const double at = i == samples ? hmax : hmin + i * h;
    const double x = logX ? std::pow(10.0, at) : at;
    const std::optional<double> s = partialSum(f, x, k1, k2, dy);
    // With a view, every sample, defined or not, goes to CurveSamples, which also receives the sum
    // function. Without one, only neighbouring defined points are joined.
    if (joined)
      joined->add(x, s);
    else if (s && havePrevious && segment)
      segment(previous, {x, *s});
    previous = {x, s.value_or(0)};
    havePrevious = s.has_value();
    if (poll) poll();
  }
}

// Same pattern as plotabschn, but without setting the clipping flag.
int reihe3(PlotWindow& window, const PlotFrameState& frame, const CompiledFormula& f, double k1,
           double k2, double dy, int colour, int accuracy, int scaling) {
  Graphics& graphics = window.graphics();
  graphics.setColour(colour);
  const int n = sampleCount(graphics.pixelSize().width, accuracy);
  const CurveView view = curveView(window, scaling);
  CurvePen pen{1, scaling};
  sampleSeries(
      f, k1, k2, dy, frame.hmin, frame.hmax, n, logX(scaling),
      [&](Point p, Point q) { window.curveLine(p.x, p.y, q.x, q.y, pen); }, window.poll(), &view);
  return n;
}

std::vector<std::string> seriesLegendStart(std::string_view f) {
  return {" 4 6 f(x,k)=" + trimmed(f), " 6 6R", " 7 6G", " 8 6B"};
}

// Both ends are formatted with fix0 in 14 characters.
std::string seriesLegendText(double k1, double k2) {
  return std::string(kSigma) + " f(x,k) with k = " + fix0(k1, 14) + ".." + fix0(k2, 14);
}

}  // namespace kalmiro
