#pragma once

// The function sampler that draws y = f(x) over the current plot frame, and
// the pieces of the function plotters that need no screen: the number of
// samples of an accuracy, the style samples of the legends and the
// expansion of references between the rows of the function page (y1, f1(..),
// y1', y1").

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/formula.h"
#include "graphics/plot_frame.h"
#include "graphics/plot_window.h"
#include "platform/poll.h"

namespace kalmiro {

// N = min(px/8 * 2^accuracy, px) for a canvas px pixels wide (accuracy
// 0 raw, 1 median, 2 fine, 3 very fine).
int sampleCount(int canvasWidth, int accuracy);

// Whether text[i] is one of `letters` standing as a variable, not as part
// of a longer name such as "exp": no letter just before or after it.
bool isVariable(std::string_view text, std::size_t i, std::string_view letters);

// style$: the 10-character legend sample of a line style (code page 437):
// five copies of the two characters at positions 2*style and 2*style + 1 of
// " ─── ∙∙─∙" (style 0 five blanks). Styles outside 0..4 give blanks.
std::string styleSample(int style);

// Receives one segment of a curve between two defined neighbouring samples.
using SegmentSink = std::function<void(Point, Point)>;
// A function of x that may be undefined there.
using CurveFunction = std::function<std::optional<double>(double x)>;

// What joining two samples needs to know of the canvas, in drawn units (the
// logarithm on a logarithmic axis): the world size of a pixel, the window's
// vertical and horizontal range, and the scaling that turns a point into
// drawn units.
struct CurveView {
  double pixelWidth = 1;
  double pixelHeight = 1;
  double bottom = 0;
  double top = 1;
  int scaling = 0;
  double left = 0;
  double right = 1;
};
// The view of the current window of `window` under `scaling`.
CurveView curveView(PlotWindow& window, int scaling);

// A step whose drawn rise within the window is at most this many pixels is
// drawn as one segment.
inline constexpr double kSteepPixels = 2;
// Drawn values are taken this many pixels beyond the window at most: a rise
// outside it does not show.
inline constexpr double kBeyondPixels = 2;
// A step narrower than this part of a pixel (or of a parameter's step) that
// still rises steeply is a jump: a curve would have to be steeper than a
// million pixels per pixel.
inline constexpr double kJumpWidth = 1e-6;

// The most evaluations joinSamples spends on one pair of samples.
inline constexpr int kJoinEvaluations = 512;

// Draws the curve between two defined neighbouring samples a and b (a.x <
// b.x) as segments sent to `segment`, in order along x. A step whose drawn
// rise within the window is at most two pixels is one segment, as is a step
// whose midpoint lies near the chord (then through the midpoint). Any other
// step is halved and each half joined in turn: a continuous curve comes out
// as more, shorter segments on the curve, while a jump across the window -
// a pole or a step - stays steep however narrow its part gets; once that
// part is narrower than a millionth of a pixel it is left open. So both
// branches of a pole run up to it (and so to the window's edges), and
// nothing joins them. An undefined midpoint leaves its step open too. After
// kJoinEvaluations evaluations the remaining parts are joined as they are.
void joinSamples(const CurveFunction& f, Point a, Point b, const CurveView& view,
                 const SegmentSink& segment);

// The most evaluations branchTowards spends.
inline constexpr int kBranchEvaluations = 64;

// Follows the curve from a defined point p towards `undefined`, an x on
// either side of p where f is not defined, by halving the distance: the
// points on the way where f is defined, in order from p (p not included).
// It stops when the curve has left the window's vertical range (more than
// two pixels beyond it), when the distance left is under a millionth of a
// pixel, or after kBranchEvaluations evaluations. So a branch that ends at a
// pole or at the edge of f's domain between two samples is drawn up to it.
std::vector<Point> branchTowards(const CurveFunction& f, Point p, double undefined,
                                 const CurveView& view);

// Joins the samples of a curve as they come, in order along x: two defined
// neighbours by joinSamples; where a sample is undefined, the branch beside
// it runs on towards it (branchTowards).
class CurveSamples {
 public:
  CurveSamples(const CurveFunction& f, const CurveView& view, const SegmentSink& segment)
      : f_(f), view_(view), segment_(segment) {}
  // The next sample: x, and f there or nothing where f is not defined.
  void add(double x, std::optional<double> value);

 private:
  const CurveFunction& f_;
  const CurveView& view_;
  const SegmentSink& segment_;
  std::optional<double> previousX_;
  std::optional<double> previousValue_;
};

// Where a curve is sampled: the frame's horizontal range (logarithms under
// an x-logarithmic scaling), the number of samples and whether steep jumps
// are joined.
struct SampleRange {
  double hmin = 0;
  double hmax = 1;
  int samples = 1;
  bool logX = false;
  // Jumps of 10^6 or more between neighbouring values are drawn only for
  // the statistics topics.
  bool joinJumps = false;
  // When given (and jumps are not joined), the samples are joined by
  // CurveSamples in this view instead of the 10^6 rule.
  const CurveView* view = nullptr;
};

// The steps of a sampler's walk: x from `start` while x < `end`, stepping by
// `step` (a factor under x-log), at most `limit` samples.
struct SampleSteps {
  double start = 0;
  double end = 0;
  double step = 1;
  bool logX = false;
  int limit = 0;
  bool joinJumps = false;           // as in SampleRange
  const CurveView* view = nullptr;  // as in SampleRange
  // A last sample at `end` itself, after the steps below it (beyond the
  // limit).
  bool endSample = false;
};
// Walks the steps, evaluating f with y = k and z = 0: `segment` receives
// every segment between two neighbouring samples that both evaluated and,
// unless jumps are joined, differ by less than 10^6 (with a view: as
// CurveSamples draws them). Steps that are empty or not finite, or that do
// not move x, draw nothing; a step that stops moving x ends the walk.
// `poll` is called after every sample.
void sampleSteps(const CompiledFormula& f, double k, const SampleSteps& steps,
                 const SegmentSink& segment, const Poll& poll = {});

// The sampler's walk: x from hmin while x < hmax, stepping by h = (hmax -
// hmin)/N (geometrically under x-log), at most N samples; a range that is
// empty or not finite, or a step that does not move x, ends it. `segment`
// receives every segment
// between two neighbouring samples that both evaluated and, unless jumps
// are joined, differ by less than 10^6. `poll` is called after every
// sample. The formula is evaluated with y = k and z = 0.
void sampleCurve(const CompiledFormula& f, double k, const SampleRange& range,
                 const SegmentSink& segment, const Poll& poll = {});

// The parameter k of a formula is evaluated as its y: every letter k (either
// case) of `f` becomes y, in place.
void kAsY(std::string& f);

// plotfkt: draws y = f(x, k) on the canvas over the frame's horizontal range
// in a style and colour, with the clipping switched on. Every letter k of
// `f` becomes y first (kAsY; f is changed in place). A formula that does not
// compile draws nothing; `compiled`, when given, tells whether it compiled.
// Neighbouring samples are joined by joinSamples (not across poles), and
// the line style's pattern runs on along the whole curve; only the callers
// that join jumps (the statistics topics) get the plain 10^6 rule and
// segments each starting their own pattern. Returns the number of samples N.
int plotfkt(PlotWindow& window, const PlotFrameState& frame, std::string& f, double k, int style,
            int colour, int accuracy, int scaling, int angleMode, bool joinJumps,
            bool* compiled = nullptr);

// The reference expansion of the function page. `expanded` holds the
// expanded texts F1..F5 of the rows (index 0 = F1); rows not yet expanded
// hold an empty text, which does not compile. An empty result means "not
// defined": a reference to an empty row, or a text grown too long.

// The longest expanded text; a row whose expansion grows beyond it is not
// defined (its expanded text is empty).
inline constexpr std::size_t kMaxExpandedText = 20000;

// xf2: `text` with every variable x replaced by `argument` (in parentheses
// when it contains one of "+-*/" and the x does not already stand alone in
// parentheses; a power in parentheses too where it becomes an exponent or
// follows a sign). The x of a function name such as "exp" is kept. Empty when
// the result would be longer than kMaxExpandedText.
std::string xf2(std::string_view text, std::string_view argument);
// xf1: expands calls f1(..)..f5(..) as long as the first letter f after the
// calls already expanded begins a call (f, a digit 1..5 and "("); a call
// without its closing ")" stops the expansion. Calls may nest up to 100
// deep. Empty when a called row is empty or the text grows too long.
std::string xf1(std::string_view text, const std::array<std::string, 5>& expanded);
// xf: replaces the references y1..y5 by their expanded texts: plain where
// the reference stands alone in parentheses, else in parentheses as xf2
// puts them. Empty when a reference names row `row` or a row below it, or
// an empty row.
std::string xf(int row, std::string_view text, const std::array<std::string, 5>& expanded);

// The expanded text Fi of row `row` (1..5) typed as `typed`: y1'..y4' and
// y1".."y4" become derivatives of the rows above; then calls and references
// are expanded. Never throws: a derivative that fails, or an expansion that
// grows too long, gives an empty text.
std::string expandRow(int row, std::string_view typed, const std::array<std::string, 5>& expanded,
                      int angleMode);

}  // namespace kalmiro
