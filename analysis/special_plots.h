#pragma once

// The arithmetic of four plotters that need no screen: a function defined
// piecewise on intervals with open or closed ends (the walk over one piece,
// the end markers and the legend), a curve in parametric form x(k), y(k)
// (the one formula that gives both coordinates, the walk over k), a family of
// curves f(x,k) (the list of k values, the range stepping, the colour and
// style of each member) and partial sums of a series (the sum at one x and
// the walk over x). Legend lines are page lines in code page 437. Nothing
// here raises an error except through `poll`.

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/formula.h"
#include "analysis/function_plot.h"
#include "graphics/plot_frame.h"
#include "graphics/plot_window.h"
#include "platform/graphics.h"
#include "platform/poll.h"

namespace kalmiro {

// Marker styles of the ends of a piece.
inline constexpr int kNoMarker = 0;
inline constexpr int kClosedEnd = 3;  // filled disc
inline constexpr int kOpenEnd = 4;    // square outline

// ---- Piecewise functions -------------------------------------------------

// The texts of one piece as typed: the formula and the interval's ends.
struct PieceTexts {
  std::string formula;
  std::string left;
  std::string right;
};
// The number of pieces: the highest piece (counted from 1) whose formula,
// left end and right end are not all "0" (blanks ignored); 0 when none.
int pieceCount(std::span<const PieceTexts> pieces);

// Interval types: 0 open, 1 open at the left, 2 open at the right, 3 closed;
// types above 3 count as 3. A piece whose ends are not drawn has no markers.
int leftMarkerStyle(int type, bool endsDrawn);
int rightMarkerStyle(int type, bool endsDrawn);

// One piece for its end markers: the interval, its type, whether its ends
// are drawn, and f at both ends (nothing where f is not defined).
struct PieceEnds {
  double left = 0;
  double right = 0;
  int type = 3;
  bool endsDrawn = true;
  std::optional<double> atLeft;
  std::optional<double> atRight;
};
struct PieceMarker {
  Point at;
  int style = kNoMarker;
  int piece = 0;  // index into the pieces, for the colour
};
// The markers of the pieces in order. Where a piece's left end point
// (a, f(a)) differs from the previous piece's right end point, each gets its
// own marker; where the two coincide they join, and only two open ends there
// get one square outline (in the later piece's colour). The last piece's
// right marker is drawn only when its right end lies left of `rangeRight`,
// the right end of the plot's x-range. Markers of style 0 are left out.
std::vector<PieceMarker> pieceMarkers(std::span<const PieceEnds> pieces, double rangeRight);

// Where a piece is sampled: x from `start` while x < `end`, stepping by
// `step` (a factor under x-log scaling), as the function sampler steps over
// the whole frame.
struct PieceWalk {
  double start = 0;
  double end = 0;
  double step = 1;
  bool logX = false;
  int samples = 0;  // the frame's N, which bounds the walk
};
// The walk of the piece a..b over a frame whose horizontal range is
// hmin..hmax (logarithms under x-log) with N samples: x starts at
// max(a, left end) and runs while x < min(b, right end), where the ends are
// rangeLeft..rangeRight (linear) or 10 raised to hmin..hmax (x-log).
PieceWalk pieceWalk(double a, double b, double rangeLeft, double rangeRight, double hmin,
                    double hmax, int samples, bool logX);
// Walks a piece: the segments between neighbouring samples that both
// evaluate (y = z = 0) and differ by less than 10^6 (with a view: as
// joinSamples draws them). The first sample is the walk's start and the
// last its end, so the piece reaches its interval's ends. A walk that is
// empty, not finite or does not move ends at once; it takes at most N + 2
// samples. `poll` after every sample.
void samplePiece(const CompiledFormula& f, const PieceWalk& walk, const SegmentSink& segment,
                 const Poll& poll = {}, const CurveView* view = nullptr);

// plotabschn: draws y = f(x) in style 1 and `colour` with the clipping on,
// for the part of the frame where a <= x < b (see pieceWalk; the plot's
// x-range is rangeLeft..rangeRight). Returns the frame's N.
int plotabschn(PlotWindow& window, const PlotFrameState& frame, const CompiledFormula& f, double a,
               double b, double rangeLeft, double rangeRight, int colour, int accuracy,
               int scaling);

// One piece for the legend.
struct PieceLegend {
  std::string formula;  // as typed
  std::string left;     // the ends as typed
  std::string right;
  double a = 0;  // the ends' values
  double b = 0;
  int type = 3;
  char letter = 'R';  // colour letter
};
// The legend of n pieces, 2n + 2 page lines: an empty first line at row 4,
// "## 6#f#(x) = " + formula per piece at rows 5.., an empty separator line
// at row n + 6, then "## 6#f#: for " + left end + relation + right end per
// piece at rows n + 7... An end beyond 1e90 in magnitude is written "-∞" or
// "∞"; the relation of types 0..3 is " < x < ", " < x ≤ ", " ≤ x < ",
// " ≤ x ≤ ".
std::vector<std::string> piecewiseLegend(std::span<const PieceLegend> pieces);

// ---- Parametric curves ---------------------------------------------------

// The one formula of a parametric curve: "z*(" + x + ")+(1-z)*(" + y + ")"
// with every variable letter f, k, u or y (either case) made x. Evaluated
// with z = 1 it gives x(k), with z = 0 y(k). A letter inside a function name
// (the f of "fac") is kept.
std::string parametricFormula(std::string_view x, std::string_view y);
// The parameter's steps: 100 * 2^accuracy (accuracy 0..3) steps from
// `from` to `to`; equal ends are taken as from .. from + 1.
struct ParameterSteps {
  double from = 0;
  double step = 0;
  int steps = 0;
};
ParameterSteps parameterSteps(double from, double to, int accuracy);
// Walks the curve for k = from + i * step, i = 0..steps: the segments
// between neighbouring points whose both coordinates evaluate. `poll` after
// every point. With a view, a step whose points lie far apart on the canvas
// is halved until its parts are short or their midpoints lie near their
// chords, as for the curves of functions; a part that stays long while its
// parameter step shrinks below a millionth of the step is a jump (a pole of
// x(k) or y(k)) and is left open.
void sampleParametric(const CompiledFormula& f, const ParameterSteps& steps,
                      const SegmentSink& segment, const Poll& poll = {},
                      const CurveView* view = nullptr);
// Draws the curve solid in `colour` with the clipping as it is.
void plotParametric(PlotWindow& window, const CompiledFormula& f, const ParameterSteps& steps,
                    int colour, int scaling);
// The legend: " 4 6Rx(k)=" + x, " 6 6Ry(k)=" + y, " 8 6Bk : " + from +
// ", ..., " + to.
std::vector<std::string> parametricLegend(std::string_view x, std::string_view y,
                                          std::string_view from, std::string_view to);

// ---- Families of curves --------------------------------------------------

// The items of a list of k values: separated by commas, each trimmed; an
// empty item or the end of the text ends the list.
std::vector<std::string> familyItems(std::string_view list);
// The most members a family draws: more cannot be told apart.
inline constexpr int kMaxFamilyMembers = 1000;
// The k values of a family f (lower case): first one per list item, each
// item evaluated as a constant formula (an item that does not evaluate
// repeats the previous k, 0 at first); then, when the list is empty or
// from != to, the range from..to in steps of sgn(to - from) * |step| (1
// when that is 0), with from = to = 0 when f has no letter k. Range values
// are from + i * step, so no error accumulates; a step too small to move k
// ends the range. At most kMaxFamilyMembers values.
std::vector<double> familyParameters(std::string_view f, std::string_view list, double from,
                                     double to, double step, int angleMode);

// The colour index (1..4, into "RGBS") and line style (1..4) of a member.
struct MemberLook {
  int colour = 1;
  int style = 1;
};
// The colour letter of a colour index 1..4.
char memberLetter(int colour);
// The number of members that look different: four colours times four line
// styles.
inline constexpr int kDistinctLooks = 16;
// The look of the next member: distinction 1 ("by line style") steps the
// style, and the colour each time the style wraps from 4 to 1; any other
// distinction steps the colour, and the style each time the colour wraps.
// So the first kDistinctLooks members all differ, and the first four differ
// by what the distinction names alone.
MemberLook nextMemberLook(MemberLook look, int distinction);
// The legend line that says members repeat their looks, for a family of
// `members` members drawn beyond the kDistinctLooks looks, at row line + 5;
// nothing for fewer members.
std::optional<std::string> repeatedLooksLegend(int line, int members);
// The legend line of a member: "## 6#k = <####### " with row line + 5, the
// colour letter and k in 8 characters, followed by the style sample.
std::string memberLegend(int line, char letter, double k, int style);

// ---- Series --------------------------------------------------------------

// Whether a series row is drawn: not when k1 > k2 or k1 = k2 = 0.
bool seriesRowUsed(double k1, double k2);
// The most terms a partial sum adds at one x.
inline constexpr long long kMaxSeriesTerms = 100000;
// s = dy + f(x, k1) + f(x, k1 + 1) + ... + f(x, k2), f evaluated with y = k
// and z = 0. Nothing when a term fails, when k2 - k1 counts more than
// kMaxSeriesTerms terms or when k is too large to step by 1.
std::optional<double> partialSum(const CompiledFormula& f, double x, double k1, double k2,
                                 double dy);
// Walks a partial sum over x = hmin .. hmax inclusive in N steps (10 raised
// to the logarithms hmin + i * h under x-log): the segments between
// neighbouring defined points (with a view: as joinSamples draws them).
// `poll` after every point.
void sampleSeries(const CompiledFormula& f, double k1, double k2, double dy, double hmin,
                  double hmax, int samples, bool logX, const SegmentSink& segment,
                  const Poll& poll = {}, const CurveView* view = nullptr);
// reihe3: draws the partial sums of k1..k2 plus dy over the frame, solid in
// `colour`, with the clipping as it is. Returns the frame's N.
int reihe3(PlotWindow& window, const PlotFrameState& frame, const CompiledFormula& f, double k1,
           double k2, double dy, int colour, int accuracy, int scaling);
// The legend's first four lines: " 4 6 f(x,k)=" + f, then " 6 6R", " 7 6G",
// " 8 6B" for the rows.
std::vector<std::string> seriesLegendStart(std::string_view f);
// What a drawn row appends to its legend line: "Σ f(x,k) with k = " + k1 +
// ".." + k2.
std::string seriesLegendText(double k1, double k2);

}  // namespace kalmiro
