#include "analysis/function_plot.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>

#include "analysis/derivative.h"
#include "platform/text_trim.h"

namespace kalmiro {

namespace {

using Expanded = std::array<std::string, 5>;

// Nested calls f1(f2(..)) deeper than this make a row not defined; a typed
// row cannot come near it, and it keeps the recursion of the expansion small.
constexpr int kMaxCallDepth = 100;

bool isLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isBlank(char c) {
  return c == ' ';
}

// Index of the last non-blank character before `pos`, or npos.
std::size_t previousNonBlank(std::string_view text, std::size_t pos) {
  while (pos > 0) {
    --pos;
    if (!isBlank(text[pos])) return pos;
  }
  return std::string_view::npos;
}

// True when the operand text[begin, end) stands alone in parentheses: "(" just
// before it and ")" just after it.
bool standsAlone(std::string_view text, std::size_t begin, std::size_t end) {
  return begin > 0 && text[begin - 1] == '(' && end < text.size() && text[end] == ')';
}

// Whether `replacement`, put in place of the operand text[begin, end), needs
// parentheses to keep its meaning. A sum, difference, product or quotient
// always does. A power does too where it becomes an exponent or follows a
// sign: powers are taken from the left, so 2^x^2 would be (2^x)^2, and -a^b^c
// would be (-(a^b))^c.
bool needsParentheses(std::string_view text, std::size_t begin, std::size_t end,
                      std::string_view replacement) {
  if (standsAlone(text, begin, end)) return false;
  if (replacement.find_first_of("+-*/") != std::string_view::npos) return true;
  if (replacement.find('^') == std::string_view::npos) return false;
  const std::size_t p = previousNonBlank(text, begin);
  if (p == std::string_view::npos) return false;
  if (text[p] == '^') return true;
  if (text[p] != '+' && text[p] != '-') return false;
  // A sign, not a binary operator: nothing, "(" or an operator before it.
  const std::size_t q = previousNonBlank(text, p);
  return q == std::string_view::npos || text[q] == '(' ||
         std::string_view("+-*/^").find(text[q]) != std::string_view::npos;
}

void appendOperand(std::string& out, std::string_view text, std::size_t begin, std::size_t end,
                   std::string_view replacement) {
  if (needsParentheses(text, begin, end, replacement)) {
    out += '(';
    out += replacement;
    out += ')';
  } else {
    out += replacement;
  }
}

// Index of the ")" that closes the "(" at `open`, or npos.
std::size_t matchingParenthesis(std::string_view text, std::size_t open) {
  int depth = 0;
  for (std::size_t i = open; i < text.size(); ++i) {
    if (text[i] == '(') ++depth;
    if (text[i] == ')' && --depth == 0) return i;
  }
  return std::string_view::npos;
}

// xf1 with its failures told apart: nothing when a called row is not defined
// or the text grows too long or too deep.
std::optional<std::string> expandCalls(std::string_view text, const Expanded& expanded, int depth) {
  if (depth > kMaxCallDepth || text.size() > kMaxExpandedText) return std::nullopt;
  std::string out;
  std::size_t pos = 0;
  while (true) {
    const std::size_t f = text.find_first_of("fF", pos);
    if (f == std::string_view::npos) break;
    // Expansion stops at the first letter f that does not begin a call (such
    // as the f of "fac"), and at a call without its closing parenthesis.
    if (f + 2 >= text.size() || text[f + 1] < '1' || text[f + 1] > '5' || text[f + 2] != '(') {
      break;
    }
    const std::size_t close = matchingParenthesis(text, f + 2);
    if (close == std::string_view::npos) break;
    const std::optional<std::string> argument =
        expandCalls(text.substr(f + 3, close - f - 3), expanded, depth + 1);
    const std::string& called = expanded[text[f + 1] - '1'];
    if (!argument || called.empty()) return std::nullopt;
    const std::string result = xf2(called, *argument);
    if (result.empty()) return std::nullopt;
    out.append(text.substr(pos, f - pos));
    out += '(';
    out += result;
    out += ')';
    if (out.size() > kMaxExpandedText) return std::nullopt;
    // The search goes on behind the call: the inserted text is expanded
    // already, and a "fac" in it must not stop the calls after it.
    pos = close + 1;
  }
  out.append(text.substr(pos));
  if (out.size() > kMaxExpandedText) return std::nullopt;
  return out;
}

// The recursive halving of joinSamples, with its budget of evaluations.
class SampleJoiner {
 public:
  SampleJoiner(const CurveFunction& f, const CurveView& view, const SegmentSink& segment)
      : f_(f), view_(view), segment_(segment) {}

  void join(Point a, Point b) {
    const Point da = drawn(a), db = drawn(b);
    if (rise(da.y, db.y) <= kSteepPixels || budget_ <= 0) {
      segment_(a, b);
      return;
    }
    // Under a logarithmic x-axis the middle of the drawn step is the
    // geometric mean.
    const double x = logX(view_.scaling) ? std::sqrt(a.x) * std::sqrt(b.x) : a.x + (b.x - a.x) / 2;
    // A rise over next to no width (or no room left between a and b) is a
    // jump.
    if (!(x > a.x && x < b.x) || db.x - da.x < kJumpWidth * view_.pixelWidth) return;
    --budget_;
    const std::optional<double> v = f_(x);
    if (!v) return;
    const Point m{x, *v};
    const Point dm = drawn(m);
    // A midpoint near the chord explains the rise by a smooth curve.
    const double ya = shown(da.y), yb = shown(db.y), ym = shown(dm.y);
    const double low = std::min(ya, yb), high = std::max(ya, yb);
    if (ym >= low && ym <= high &&
        std::abs(ym - (ya + yb) / 2) <= std::max(view_.pixelHeight, (high - low) / 4)) {
      segment_(a, m);
      segment_(m, b);
      return;
    }
    join(a, m);
    join(m, b);
  }

 private:
  Point drawn(Point p) const { return skala(p.x, p.y, view_.scaling); }
  // A drawn ordinate held within a few pixels of the window.
  double shown(double y) const {
    const double margin = kBeyondPixels * view_.pixelHeight;
    return std::clamp(y, view_.bottom - margin, view_.top + margin);
  }
  // The rise between two drawn ordinates that shows, in pixels.
  double rise(double ya, double yb) const {
    return std::abs(shown(ya) - shown(yb)) / view_.pixelHeight;
  }

  const CurveFunction& f_;
  const CurveView& view_;
  const SegmentSink& segment_;
  int budget_ = kJoinEvaluations;
};

}  // namespace

CurveView curveView(PlotWindow& window, int scaling) {
  const WorldWindow world = window.graphics().world();
  const PixelStep pixel = window.askpixel();
  CurveView view;
  view.pixelWidth = pixel.width > 0 ? pixel.width : 1;
  view.pixelHeight = pixel.height > 0 ? pixel.height : 1;
  view.bottom = std::min(world.y1, world.y2);
  view.top = std::max(world.y1, world.y2);
  view.scaling = scaling;
  view.left = std::min(world.x1, world.x2);
  view.right = std::max(world.x1, world.x2);
  return view;
}

void joinSamples(const CurveFunction& f, Point a, Point b, const CurveView& view,
                 const SegmentSink& segment) {
  if (!segment) return;
  SampleJoiner(f, view, segment).join(a, b);
}

std::vector<Point> branchTowards(const CurveFunction& f, Point p, double undefined,
                                 const CurveView& view) {
  std::vector<Point> points;
  auto drawnX = [&](double x) { return skala(x, 0, view.scaling).x; };
  auto beyond = [&](double y) {
    const double drawn = skala(0, y, view.scaling).y;
    const double margin = kBeyondPixels * view.pixelHeight;
    return drawn < view.bottom - margin || drawn > view.top + margin;
  };
  double from = p.x;
  for (int i = 0; i < kBranchEvaluations && !beyond(p.y); ++i) {
    if (!(std::abs(drawnX(undefined) - drawnX(from)) >= kJumpWidth * view.pixelWidth)) break;
    const double x =
        logX(view.scaling) ? std::sqrt(from) * std::sqrt(undefined) : from + (undefined - from) / 2;
    if (x == from || x == undefined) break;
    if (const std::optional<double> v = f(x)) {
      p = {x, *v};
      points.push_back(p);
      from = x;
    } else {
      undefined = x;
    }
  }
  return points;
}

void CurveSamples::add(double x, std::optional<double> value) {
  if (previousX_ && segment_) {
    if (value && previousValue_) {
      joinSamples(f_, {*previousX_, *previousValue_}, {x, *value}, view_, segment_);
    } else if (previousValue_) {
      Point from{*previousX_, *previousValue_};
      for (const Point& p : branchTowards(f_, from, x, view_)) {
        joinSamples(f_, from, p, view_, segment_);
        from = p;
      }
    } else if (value) {
      // Found from x towards the left, joined from the left.
      const std::vector<Point> branch = branchTowards(f_, {x, *value}, *previousX_, view_);
      for (std::size_t i = branch.size(); i > 0; --i)
        joinSamples(f_, branch[i - 1], i > 1 ? branch[i - 2] : Point{x, *value}, view_, segment_);
    }
  }
  previousX_ = x;
  previousValue_ = value;
}

bool isVariable(std::string_view text, std::size_t i, std::string_view letters) {
  if (letters.find(text[i]) == std::string_view::npos) return false;
  if (i > 0 && isLetter(text[i - 1])) return false;
  return i + 1 >= text.size() || !isLetter(text[i + 1]);
}

void kAsY(std::string& f) {
  for (char& c : f)
    if (c == 'k' || c == 'K') c = 'y';
}

int sampleCount(int canvasWidth, int accuracy) {
  const int px = std::max(canvasWidth, 0);
  const long long perPixels = static_cast<long long>(px) << std::clamp(accuracy, 0, 3);
  return static_cast<int>(std::min<long long>(perPixels / 8, px));
}

std::string styleSample(int style) {
  // " ─── ∙∙─∙" in code page 437.
  static constexpr std::string_view kPairs = "  \xC4\xC4\xC4 \xF9\xF9\xC4\xF9";
  if (style < 0 || style > 4) return std::string(10, ' ');
  std::string sample;
  for (int i = 0; i < 5; ++i) sample += kPairs.substr(2 * style, 2);
  return sample;
}

void sampleSteps(const CompiledFormula& f, double k, const SampleSteps& steps,
                 const SegmentSink& segment, const Poll& poll) {
  if (steps.limit < 1 || !std::isfinite(steps.start) || !std::isfinite(steps.end) ||
      !std::isfinite(steps.step) || !(steps.start < steps.end))
    return;
  if (steps.logX ? !(steps.step > 1) || !(steps.start > 0) : !(steps.step > 0)) return;
  const bool joinByView = steps.view != nullptr && !steps.joinJumps;
  const CurveFunction evaluate = [&f, k](double at) -> std::optional<double> {
    double v = 0;
    if (!f.value(at, k, 0, v)) return std::nullopt;
    return v;
  };
  std::optional<CurveSamples> joined;
  if (joinByView) joined.emplace(evaluate, *steps.view, segment);
  Point previous;
  bool havePrevious = false;
  auto sample = [&](double x) {
    double v = 0;
    const bool ok = f.value(x, k, 0, v);
    if (joined) {
      joined->add(x, ok ? std::optional<double>(v) : std::nullopt);
    } else if (ok && havePrevious && segment &&
               (steps.joinJumps || std::abs(v - previous.y) < 1e6)) {
      segment(previous, {x, v});
    }
    previous = {x, v};
    havePrevious = ok;
    if (poll) poll();
  };
  double x = steps.start;
  for (int i = 0; i < steps.limit && x < steps.end; ++i) {
    sample(x);
    const double next = steps.logX ? x * steps.step : x + steps.step;
    if (!(next > x)) break;
    x = next;
  }
  if (steps.endSample) sample(steps.end);
}

void sampleCurve(const CompiledFormula& f, double k, const SampleRange& range,
                 const SegmentSink& segment, const Poll& poll) {
  const int n = range.samples;
  if (n < 1 || !std::isfinite(range.hmin) || !std::isfinite(range.hmax) ||
      !(range.hmax > range.hmin)) {
    return;
  }
  double h = (range.hmax - range.hmin) / n;
  if (!std::isfinite(h)) h = range.hmax / n - range.hmin / n;  // the width overflowed
  SampleSteps steps;
  steps.logX = range.logX;
  steps.joinJumps = range.joinJumps;
  steps.view = range.view;
  // N samples at most: rounding in the running sum or product may leave the
  // x after the last step just below the end, and that extra sample would
  // make the count depend on rounding.
  steps.limit = n;
  if (range.logX) {
    steps.start = std::pow(10.0, range.hmin);
    steps.end = std::pow(10.0, range.hmax);
    steps.step = std::pow(10.0, h);
  } else {
    steps.start = range.hmin;
    steps.end = range.hmax;
    steps.step = h;
  }
  sampleSteps(f, k, steps, segment, poll);
}

int plotfkt(PlotWindow& window, const PlotFrameState& frame, std::string& f, double k, int style,
            int colour, int accuracy, int scaling, int angleMode, bool joinJumps, bool* compiled) {
  kAsY(f);
  CompiledFormula formula;
  const bool ok = formula.compile(f, angleMode);
  if (compiled != nullptr) *compiled = ok;
  Graphics& graphics = window.graphics();
  graphics.setColour(colour);
  const int n = sampleCount(graphics.pixelSize().width, accuracy);
  window.setcutflag(1);
  SampleRange range;
  range.hmin = frame.hmin;
  range.hmax = frame.hmax;
  range.samples = n;
  range.logX = logX(scaling);
  range.joinJumps = joinJumps;
  if (joinJumps) {
    sampleCurve(
        formula, k, range,
        [&](Point a, Point b) { window.plotline(a.x, a.y, b.x, b.y, style, scaling); },
        window.poll());
    return n;
  }
  const CurveView view = curveView(window, scaling);
  range.view = &view;
  CurvePen pen{style, scaling};
  sampleCurve(
      formula, k, range, [&](Point a, Point b) { window.curveLine(a.x, a.y, b.x, b.y, pen); },
      window.poll());
  return n;
}

std::string xf2(std::string_view text, std::string_view argument) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++i) count += isVariable(text, i, "xX") ? 1 : 0;
  // The shortest result (no parentheses added) is checked before anything is
  // built, so a text of many x's times a long argument is never made.
  if (count > 0 && (argument.size() > kMaxExpandedText / count ||
                    text.size() - count + count * argument.size() > kMaxExpandedText)) {
    return {};
  }
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (isVariable(text, i, "xX")) {
      appendOperand(out, text, i, i + 1, argument);
    } else {
      out += text[i];
    }
  }
  if (out.size() > kMaxExpandedText) return {};
  return out;
}

std::string xf1(std::string_view text, const std::array<std::string, 5>& expanded) {
  return expandCalls(text, expanded, 0).value_or(std::string());
}

std::string xf(int row, std::string_view text, const std::array<std::string, 5>& expanded) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if ((c == 'y' || c == 'Y') && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '5') {
      const int j = text[i + 1] - '0';
      // A row refers only to the rows above it.
      if (j >= row || expanded[j - 1].empty()) return {};
      appendOperand(out, text, i, i + 2, expanded[j - 1]);
      if (out.size() > kMaxExpandedText) return {};
      ++i;
    } else {
      out += c;
    }
  }
  return out;
}

std::string expandRow(int row, std::string_view typed, const std::array<std::string, 5>& expanded,
                      int angleMode) {
  try {
    // Only the rows above are available, whatever the array holds below.
    Expanded above;
    for (int j = 1; j < std::min(row, 6); ++j) above[j - 1] = expanded[j - 1];
    const std::string text = trimmed(typed);
    if (text.size() == 3 && (text[0] == 'y' || text[0] == 'Y') && text[1] >= '1' &&
        text[1] <= '4' && (text[2] == '\'' || text[2] == '"')) {
      const std::string& source = above[text[1] - '1'];
      if (source.empty()) return {};
      std::string d = derive(source, angleMode);
      if (text[2] == '"') d = derive(d, angleMode);
      return d.size() > kMaxExpandedText ? std::string() : d;
    }
    const std::string calls = xf1(text, above);
    if (calls.empty()) return {};
    return xf(row, calls, above);
  } catch (const std::exception&) {
    return {};
  }
}

}  // namespace kalmiro
