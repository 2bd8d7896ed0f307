/*
 * Provides four special plotters: piecewise functions (aplot), families in a parameter k (schar),
 * parametric curves (para) and series (reihe). Each one is a plotCycle of its input page (…1), its
 * own plot-range page and its plot page (…2). The mask data and range pages are members filled
 * with defaults by the constructor, so entries survive between visits. Every plot page opens with
 * openPlotPage and draws on the canvas. It leaves the accuracy note's count in
 * tools.state().samples and ends with closePlotPage at a legend width of its own.
 */
#include "analysis/special_plot_topics.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "analysis/function_plot.h"
#include "analysis/function_plot_topics.h"
#include "data/page_data.h"
#include "numbers/whole_range.h"
#include "platform/keys.h"
#include "platform/text_trim.h"
#include "ui/field_editor.h"
#include "ui/frame_state.h"
#include "ui/keyboard.h"
#include "ui/page_text.h"
#include "ui/screen.h"

namespace kalmiro {

namespace {

constexpr int kPieces = 5;
// The mask line of piece i's interval (its formula is on line i).
constexpr int kFirstIntervalLine = 6;
// Fields of an interval line.
constexpr int kLeft = 1, kRight = 2, kType = 3, kEndsDrawn = 4, kColour = 5;
// The colour letters the pieces start with, also used for an empty colour
// field.
constexpr char kPieceLetters[kPieces] = {'R', 'G', 'B', 'S', 'R'};

// Lines of the family page.
constexpr int kFamilyF = 1, kFamilyList = 2, kFamilyFrom = 3, kFamilyTo = 4, kFamilyStep = 5,
              kDistinction = 6;

// Split-screen plots show legend lines for at most this many members.
constexpr int kMemberLines = 15;

// A colour field's letter, or `fallback` when it holds none.
char colourLetter(const std::string& text, char fallback) {
  // Only the first non-blank character counts: "  G" gives 'G', and a blank field gives the
  // piece's start letter.
  const std::string t = trimmed(text);
  return t.empty() ? fallback : t[0];
}

// A plot-range page that starts at x and y from -bound to bound with
// accuracy 1; the other fields start from the plot settings.
void setRangeDefaults(RangePage& page, const char* low, const char* high) {
  page.setText(1, 1, low);
  page.setText(1, 2, high);
  page.setText(2, 1, low);
  page.setText(2, 2, high);
  page.setText(4, 1, "1");
}

// The right end of the frame's horizontal range and the scaling, read after
// selecting the canvas and setting the samples of the accuracy note.
struct Canvas {
  double hmax = 1;
  bool logX = false;
  int scaling = 0;
};
// canvasSamples selects the canvas and sets the samples first. A plot that draws afterwards and
// stores its own sample count replaces that value.
Canvas canvas(PlotTools& tools) {
  canvasSamples(tools);
  const PlotState& state = tools.state();
  Canvas c;
  c.hmax = state.frame.hmax;
  c.scaling = state.settings.scaling;
  c.logX = logX(c.scaling);
  return c;
}

}  // namespace

SpecialPlotTopics::SpecialPlotTopics() {
  for (int i = 1; i <= kPieces; ++i) {
    pieces_.setText(i, 1, "0");
    const int line = kFirstIntervalLine + i - 1;
    pieces_.setText(line, kLeft, "0");
    pieces_.setText(line, kRight, "0");
    // Each piece starts with the interval [0, 0], type 3, ends drawn, and its start colour; the
    // fifth piece repeats R.
    pieces_.setText(line, kType, "3");
    pieces_.setText(line, kEndsDrawn, "1");
    pieces_.setText(line, kColour, std::string(1, kPieceLetters[i - 1]));
  }
  setRangeDefaults(piecesRange_, "-10", "10");

  family_.setText(kFamilyF, 1, "0");
  family_.setText(kFamilyList, 1, "");
  family_.setText(kFamilyFrom, 1, "0");
  family_.setText(kFamilyTo, 1, "0");
  family_.setText(kFamilyStep, 1, "1");
  family_.setText(kDistinction, 1, "0");
  setRangeDefaults(familyRange_, "-10", "10");

  curve_.setText(1, 1, "0");
  curve_.setText(2, 1, "0");
  // The parameter starts from -Pi to Pi on a range of -1 to 1 in x and y.
  curve_.setText(3, 1, "-Pi");
  curve_.setText(4, 1, "Pi");
  setRangeDefaults(curveRange_, "-1", "1");

  series_.setText(1, 1, "0");
  for (int row = 2; row <= 4; ++row)
    for (int f = 1; f <= 3; ++f) series_.setText(row, f, "0");
  setRangeDefaults(seriesRange_, "-10", "10");
}

// ---- Piecewise -------------------------------------------------------------

void SpecialPlotTopics::aplot(TopicContext& topic) {
  plotCycle(
      topic, piecesRange_, [&] { return aplot1(topic); }, [&] { return aplot2(topic); });
}

int SpecialPlotTopics::aplot1(TopicContext& topic) {
  topic.screen.text(screen_kind::kMoveOnAndBack);
  showPage(topic.state, topic.mask, piecewisePlotPageData());
  for (;;) {
    const int key = topic.mask.rm(pieces_);
    // The page is left only once some piece has a formula other than empty or "0". With all
    // formulas 0, editing resumes.
    for (int i = 1; i <= kPieces; ++i) {
      const std::string f = trimmed(pieces_.text(i, 1));
      if (!f.empty() && f != "0") return key;
    }
  }
}

int SpecialPlotTopics::aplot2(TopicContext& topic) {
  PlotTools tools(topic);
  if (!openPlotPage(topic, tools)) return keys::kPgUp;

  std::array<PieceTexts, kPieces> texts;
  for (int i = 1; i <= kPieces; ++i) {
    const int line = kFirstIntervalLine + i - 1;
    texts[i - 1] = {pieces_.text(i, 1), pieces_.text(line, kLeft), pieces_.text(line, kRight)};
  }
  // Only the first n pieces, as pieceCount finds them, are drawn and enter the legend.
  const int n = pieceCount(texts);
  const int angleMode = topic.state.angleMode;

  std::vector<PieceEnds> ends;
  std::vector<PieceLegend> legend;
  std::vector<int> colours;
  for (int i = 1; i <= n; ++i) {
    const int line = kFirstIntervalLine + i - 1;
    const std::string formula = trimmed(pieces_.text(i, 1));
    const double a = pieces_.value(line, kLeft), b = pieces_.value(line, kRight);
    // The type is kept within 0..9 whatever number is typed.
    const int type = clampedWhole(pieces_.value(line, kType), 0, 9);
    const char letter = colourLetter(pieces_.text(line, kColour), kPieceLetters[i - 1]);
    const int colour = topic.screen.farbe(letter);
    CompiledFormula f;
    // The compile result is not checked. At the interval ends, atLeft and atRight are set only
    // where value succeeds, so an undefined end stays unset.
    f.compile(lowerCase(formula), angleMode);
    tools.gotocanvas();
    const PlotSettings& settings = tools.state().settings;
    // Each piece overwrites the sample count; the canvas() call below replaces the last one with
    // the count of the accuracy.
    tools.state().samples = plotabschn(tools.window(), tools.state().frame, f, a, b, settings.xFrom,
                                       settings.xTo, colour, settings.accuracy, settings.scaling);

    PieceEnds end;
    end.left = a;
    end.right = b;
    end.type = type;
    end.endsDrawn = trimmed(pieces_.text(line, kEndsDrawn)) != "0";
    double v = 0;
    if (f.value(a, 0, 0, v)) end.atLeft = v;
    if (f.value(b, 0, 0, v)) end.atRight = v;
    ends.push_back(end);
    colours.push_back(colour);
    legend.push_back(
        {formula, pieces_.text(line, kLeft), pieces_.text(line, kRight), a, b, type, letter});
  }

  // With no pieces, canvas() is still called so the accuracy note gets its sample count.
  if (n > 0) {
    const Canvas c = canvas(tools);
    const PlotSettings& settings = tools.state().settings;
    // On a logarithmic x-axis hmax is a power of ten, so 10^hmax is the x value of the right end
    // (hmax 2 gives 100). Otherwise it is the larger of the x settings.
    const double rangeRight =
        c.logX ? std::pow(10.0, c.hmax) : std::max(settings.xFrom, settings.xTo);
    for (const PieceMarker& m : pieceMarkers(ends, rangeRight))
      tools.window().plotpoint(m.at.x, m.at.y, m.style, c.scaling, colours[m.piece]);
  } else {
    canvas(tools);
  }
  closePlotPage(topic, tools, piecewiseLegend(legend), 33);
  return topic.keyboard.getkey();
}

// ---- Families --------------------------------------------------------------

void SpecialPlotTopics::schar(TopicContext& topic) {
  plotCycle(
      topic, familyRange_, [&] { return schar1(topic); }, [&] { return schar2(topic); });
}

int SpecialPlotTopics::schar1(TopicContext& topic) {
  topic.screen.text(screen_kind::kMoveOnAndBack);
  showPage(topic.state, topic.mask, familyPlotPageData());
  // The list holds numbers and constant formulas separated by commas.
  topic.mask.editor().setTextCharacters(setausw("real,"));
  const int key = topic.mask.rm(family_);
  // The formula is stored lower-cased after editing; schar2 passes it on as stored.
  family_.text(kFamilyF, 1) = lowerCase(family_.text(kFamilyF, 1));
  return key;
}

// Draws one member for the parameter k. A legend line is added only on the split screen and only
// while line has not passed kMemberLines; line then moves on. After drawing, look advances by
// distinction, so the next member gets the next style or colour.
void SpecialPlotTopics::schar3(TopicContext& topic, PlotTools& tools, const std::string& f,
                               int distinction, int& line, double k, MemberLook& look,
                               std::vector<std::string>& legend) {
  const char letter = memberLetter(look.colour);
  const int colour = topic.screen.farbe(letter);
  if (topic.state.plotLayout == 0 && line <= kMemberLines) {
    legend.push_back(memberLegend(line, letter, k, look.style));
    ++line;
  }
  const PlotSettings& settings = tools.state().settings;
  tools.gotocanvas();
  std::string text = f;
  tools.state().samples =
      plotfkt(tools.window(), tools.state().frame, text, k, look.style, colour, settings.accuracy,
              settings.scaling, topic.state.angleMode, false);
  look = nextMemberLook(look, distinction);
}

int SpecialPlotTopics::schar2(TopicContext& topic) {
  PlotTools tools(topic);
  if (!openPlotPage(topic, tools)) return keys::kPgUp;
  const std::string f = trimmed(family_.text(kFamilyF, 1));
  const int distinction = clampedWhole(family_.value(kDistinction, 1), 0, 9);
  std::vector<std::string> legend = {" 4 6Rf(x,k)=" + f};
  MemberLook look;
  int line = 1;
  // The canvas and the note's count are set before the members, so they are in place even when
  // familyParameters yields no k; each member's plotfkt then replaces the count.
  canvas(tools);
  const std::vector<double> ks = familyParameters(
      f, family_.text(kFamilyList, 1), family_.value(kFamilyFrom, 1), family_.value(kFamilyTo, 1),
      family_.value(kFamilyStep, 1), topic.state.angleMode);
  for (double k : ks) schar3(topic, tools, f, distinction, line, k, look, legend);
  // line ends as one more than the member legend lines written. repeatedLooksLegend compares it
  // with the number of members and may add one note line.
  if (topic.state.plotLayout == 0)
    if (auto note = repeatedLooksLegend(line, static_cast<int>(ks.size()))) legend.push_back(*note);
  closePlotPage(topic, tools, std::move(legend), 27);
  return topic.keyboard.getkey();
}

// ---- Parametric ------------------------------------------------------------

void SpecialPlotTopics::para(TopicContext& topic) {
  plotCycle(
      topic, curveRange_, [&] { return para1(topic); }, [&] { return para2(topic); });
}

int SpecialPlotTopics::para1(TopicContext& topic) {
  topic.screen.text(screen_kind::kMoveOnAndBack);
  showPage(topic.state, topic.mask, parametricPlotPageData());
  for (;;) {
    const int key = topic.mask.rm(curve_);
    // A t-interval that is empty or reversed is not left and shows no message; editing simply
    // resumes.
    if (curve_.value(3, 1) < curve_.value(4, 1)) return key;
  }
}

int SpecialPlotTopics::para2(TopicContext& topic) {
  PlotTools tools(topic);
  if (!openPlotPage(topic, tools)) return keys::kPgUp;
  const std::string x = trimmed(curve_.text(1, 1)), y = trimmed(curve_.text(2, 1));
  CompiledFormula f;
  f.compile(lowerCase(parametricFormula(x, y)), topic.state.angleMode);
  const Canvas c = canvas(tools);
  const ParameterSteps steps =
      parameterSteps(curve_.value(3, 1), curve_.value(4, 1), tools.state().settings.accuracy);
  // The note tells the points of the curve.
  tools.state().samples = steps.steps;
  // The clipping stays as the frame left it, so the whole curve shows.
  plotParametric(tools.window(), f, steps, topic.screen.farbe('R'), c.scaling);
  closePlotPage(topic, tools, parametricLegend(x, y, curve_.text(3, 1), curve_.text(4, 1)), 27);
  return topic.keyboard.getkey();
}

// ---- Series ----------------------------------------------------------------

void SpecialPlotTopics::reihe(TopicContext& topic) {
  plotCycle(
      topic, seriesRange_, [&] { return reihe1(topic); }, [&] { return reihe2(topic); });
}

int SpecialPlotTopics::reihe1(TopicContext& topic) {
  topic.screen.text(screen_kind::kMoveOnAndBack);
  showPage(topic.state, topic.mask, seriesPlotPageData());
  const int key = topic.mask.rm(series_);
  series_.text(1, 1) = lowerCase(series_.text(1, 1));
  return key;
}

int SpecialPlotTopics::reihe2(TopicContext& topic) {
  PlotTools tools(topic);
  if (!openPlotPage(topic, tools)) return keys::kPgUp;
  const std::string f = trimmed(series_.text(1, 1));
  std::vector<std::string> legend = seriesLegendStart(f);
  CompiledFormula compiled;
  std::string text = f;
  kAsY(text);
  compiled.compile(text, topic.state.angleMode);
  canvas(tools);
  // Rows that seriesRowUsed rejects take no legend line, so the lines of the used rows stay
  // consecutive.
  std::size_t next = 1;  // the next legend line not yet used
  for (int row = 2; row <= 4; ++row) {
    const double k1 = series_.value(row, 1), k2 = series_.value(row, 2);
    if (!seriesRowUsed(k1, k2)) continue;
    std::string& line = legend[next++];
    tools.gotocanvas();
    const PlotSettings& settings = tools.state().settings;
    tools.state().samples =
        reihe3(tools.window(), tools.state().frame, compiled, k1, k2, series_.value(row, 3),
               topic.screen.farbe(line[4]), settings.accuracy, settings.scaling);
    // The k1, k2 text is appended only after the row has been drawn.
    line += seriesLegendText(k1, k2);
  }
  closePlotPage(topic, tools, std::move(legend), 24);
  return topic.keyboard.getkey();
}

}  // namespace kalmiro
