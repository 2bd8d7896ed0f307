// How the plotters draw their curves, read from the frame buffer after real
// key scripts: line patterns that keep their look along a curve of many
// short segments at every accuracy, poles whose branches are not joined but
// reach the frame's edges, pieces that reach their interval's ends, family
// members that never share a look, and the markers of the points the curve
// discussion lists and of the integral's centroid.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <regex>
#include <string>
#include <vector>

#include "analysis/function_plot.h"
#include "platform/graphics.h"
#include "platform/utf8.h"
#include "tests/support/canvas_pixels.h"
#include "tests/support/files.h"
#include "tests/support/program_keys.h"
#include "tests/support/program_run.h"
#include "tests/support/screen_rows.h"

namespace kalmiro {
namespace {

using testing_support::canvasPixel;
using testing_support::colourNear;
using testing_support::fieldKeys;
using testing_support::menuKeys;
using testing_support::Pixel;
using testing_support::ProgramSession;
using testing_support::snapRow;

const std::string kFunctionPlotter1 = menuKeys(4, 2);
const std::string kPiecewise = menuKeys(4, 4);
const std::string kFamily = menuKeys(4, 5);

// The plot-range page: x and y range, scaling 0, radians, the accuracy and
// the zoom; ends with PgDn to the plot.
std::string rangePage(const std::string& x0, const std::string& x1, const std::string& y0,
                      const std::string& y1, int accuracy, int zoom) {
  return fieldKeys(x0) + fieldKeys(x1) + fieldKeys(y0) + fieldKeys(y1) + "0{Enter}0{Enter}" +
         std::to_string(accuracy) + "{Enter}" + std::to_string(zoom) + "{PgDn}";
}

// Whether column x has a pixel of `colour` within one row of row y.
bool inkedAround(const Graphics& graphics, int x, int y, int colour) {
  for (int dy = -1; dy <= 1; ++dy)
    if (graphics.framebuffer().at(x, y + dy) == colour) return true;
  return false;
}

// The share of the pixel columns between world x0 and x1 in which the line
// y = slope * x + offset is inked in `colour`.
double lineInkShare(Graphics& graphics, double x0, double x1, double slope, double offset,
                    int colour) {
  const int first = canvasPixel(graphics, {x0, 0}).x, last = canvasPixel(graphics, {x1, 0}).x;
  int inked = 0;
  for (int column = first; column <= last; ++column) {
    const double x = x0 + (x1 - x0) * (column - first) / (last - first);
    const Pixel p = canvasPixel(graphics, {x, slope * x + offset});
    inked += inkedAround(graphics, column, p.y, colour) ? 1 : 0;
  }
  return static_cast<double>(inked) / (last - first + 1);
}

// The share of the pixel columns of a legend's style sample (ten characters
// from text row `row`, column `column`) that hold a pixel of `colour`.
double legendInkShare(const Graphics& graphics, int row, int column, int colour) {
  const double cellHeight = graphics.cellHeight();
  const int cellWidth = static_cast<int>(graphics.cellWidth());
  const int top = static_cast<int>((row - 1) * cellHeight);
  const int bottom = static_cast<int>(row * cellHeight);
  int inked = 0;
  for (int x = (column - 1) * cellWidth; x < (column + 9) * cellWidth; ++x) {
    for (int y = top; y < bottom; ++y) {
      if (graphics.framebuffer().at(x, y) == colour) {
        ++inked;
        break;
      }
    }
  }
  return static_cast<double>(inked) / (10 * cellWidth);
}

// Dashed, dotted and dash-dot lines drawn by function plotter 1 on the full
// screen: along each line the share of inked columns stays within 20 % of
// the share its legend sample inks, at every accuracy, although a sample
// step is eight pixels wide at accuracy 0 and one at accuracy 3.
TEST(CurveStyles, PatternsInkAsMuchAsTheirLegendAtEveryAccuracy) {
  const struct {
    int style;
    const char* f;
    double offset;
    char letter;
  } curves[] = {{2, "x/2+3", 3, 'R'}, {3, "x/2", 0, 'G'}, {4, "x/2-3", -3, 'B'}};
  for (int accuracy = 0; accuracy <= 3; ++accuracy) {
    ProgramSession session("styles");
    std::string keys = kFunctionPlotter1;
    for (const auto& c : curves)
      keys +=
          c.f + std::string("{Enter}") + std::to_string(c.style) + "{Enter}" + c.letter + "{Enter}";
    session.runMain(keys + "{PgDn}" + rangePage("-10", "10", "-10", "10", accuracy, 1) +
                    "{snap plot}");
    Graphics& graphics = session.display().graphics();
    const std::string snap = testing_support::readFile(session.dir() / "snaps" / "plot.txt");
    for (const auto& c : curves) {
      SCOPED_TRACE("style " + std::to_string(c.style) + ", accuracy " + std::to_string(accuracy));
      const int colour = session.screen().farbe(c.letter);
      // The legend's sample of the style: the row of the snap that shows it.
      const std::string sample = styleSample(c.style);
      int row = 0, column = 0;
      for (int r = 1; r <= 25 && row == 0; ++r) {
        const std::size_t at = utf8ToCp437(snapRow(snap, r)).find(sample);
        if (at != std::string::npos) {
          row = r;
          column = static_cast<int>(at) + 1;
        }
      }
      ASSERT_GT(row, 0) << "no legend sample";
      const double legend = legendInkShare(graphics, row, column, colour);
      const double line = lineInkShare(graphics, -9, 9, 0.5, c.offset, colour);
      ASSERT_GT(legend, 0.2);
      EXPECT_NEAR(line / legend, 1, 0.2) << "line " << line << ", legend " << legend;
    }
  }
}

// 1/(x-a), 1/x and tan x on -5..5 at every accuracy: within 0.3 of each pole,
// where the curves stay beyond 3 in size, no column carries ink near y = 0,
// so nothing joins the branches; and the branches reach the frame's top and
// bottom edges there.
TEST(CurvePoles, BranchesAreNotJoinedButReachTheEdgesAtEveryAccuracy) {
  const double pi = std::numbers::pi;
  const struct {
    const char* f;
    std::vector<double> poles;
  } cases[] = {
      {"1/(x-1)", {1}},
      {"1/(x+2.37)", {-2.37}},
      {"1/x", {0}},
      {"tan(x)", {-3 * pi / 2, -pi / 2, pi / 2, 3 * pi / 2}},
  };
  for (const auto& c : cases) {
    for (int accuracy = 0; accuracy <= 3; ++accuracy) {
      SCOPED_TRACE(std::string(c.f) + " at accuracy " + std::to_string(accuracy));
      ProgramSession session("poles");
      session.runMain(kFunctionPlotter1 + c.f + "{Enter}{Enter}R{Enter}{PgDn}" +
                      rangePage("-5", "5", "-10", "10", accuracy, 1) + "{snap plot}");
      Graphics& graphics = session.display().graphics();
      const int red = session.screen().farbe('R');
      const int top = canvasPixel(graphics, {0, 10}).y, bottom = canvasPixel(graphics, {0, -10}).y;
      const int above = canvasPixel(graphics, {0, 2}).y, below = canvasPixel(graphics, {0, -2}).y;
      for (double pole : c.poles) {
        const int first = canvasPixel(graphics, {std::max(pole - 0.3, -5.0), 0}).x;
        const int last = canvasPixel(graphics, {std::min(pole + 0.3, 5.0), 0}).x;
        bool reachesTop = false, reachesBottom = false;
        for (int x = first; x <= last; ++x) {
          for (int y = above; y <= below; ++y)
            EXPECT_NE(graphics.framebuffer().at(x, y), red)
                << "ink at column " << x << ", row " << y << " near the pole " << pole;
          for (int edge = 0; edge <= 1; ++edge) {
            reachesTop = reachesTop || graphics.framebuffer().at(x, top + edge) == red;
            reachesBottom = reachesBottom || graphics.framebuffer().at(x, bottom - edge) == red;
          }
        }
        EXPECT_TRUE(reachesTop) << "pole " << pole;
        EXPECT_TRUE(reachesBottom) << "pole " << pole;
      }
    }
  }
}

// -x-1 on [-5, 0], x^2 on [0, 2] and 6-x on [2, 5] without end markers:
// each piece is drawn up to both ends of its interval, so the pieces meet at
// the joints, at every accuracy.
TEST(PiecewiseCurves, PiecesReachTheirIntervalsEnds) {
  auto interval = [](const char* a, const char* b) {
    return fieldKeys(a) + fieldKeys(b) + "3{Enter}0{Enter}{Enter}";
  };
  const std::string page = kPiecewise + "-x-1{Enter}x^2{Enter}6-x{Enter}{Enter}{Enter}" +
                           interval("-5", "0") + interval("0", "2") + interval("2", "5");
  const struct {
    Point at;
    char letter;
  } ends[] = {{{-5, 4}, 'R'}, {{0, -1}, 'R'}, {{0, 0}, 'G'},
              {{2, 4}, 'G'},  {{2, 4}, 'B'},  {{5, 1}, 'B'}};
  for (int accuracy = 0; accuracy <= 3; ++accuracy) {
    ProgramSession session("pieces");
    session.runMain(page + "{PgDn}" + rangePage("-10", "10", "-10", "10", accuracy, 1) +
                    "{snap plot}");
    Graphics& graphics = session.display().graphics();
    for (const auto& end : ends)
      EXPECT_TRUE(colourNear(graphics, canvasPixel(graphics, end.at),
                             session.screen().farbe(end.letter), 1))
          << "no " << end.letter << " at (" << end.at.x << ", " << end.at.y << "), accuracy "
          << accuracy;
  }
}

// The family y = k for k = -2..2: by colour, the fifth member is red like
// the first but dashed; by line style, it is solid like the first but green.
TEST(FamilyCurves, TheFifthMemberDiffersFromTheFirst) {
  const struct {
    int distinction;
    char fifthLetter;
    double fifthShare;  // of the columns along y = 2 inked in its colour
  } cases[] = {{0, 'R', 0.5}, {1, 'G', 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE("distinction " + std::to_string(c.distinction));
    ProgramSession session("family");
    session.runMain(kFamily + "k{Enter}{Enter}" + fieldKeys("-2") + fieldKeys("2") +
                    fieldKeys("1") + std::to_string(c.distinction) + "{PgDn}{PgDn}{snap plot}");
    Graphics& graphics = session.display().graphics();
    const int red = session.screen().farbe('R');
    EXPECT_GT(lineInkShare(graphics, -9, 9, 0, -2, red), 0.98);
    EXPECT_NEAR(lineInkShare(graphics, -9, 9, 0, 2, session.screen().farbe(c.fifthLetter)),
                c.fifthShare, 0.1);
    if (c.fifthLetter != 'R') {
      EXPECT_EQ(lineInkShare(graphics, -9, 9, 0, 2, red), 0);
    }
  }
}

// The points "K(x/y)" a snap lists, with their kind letters.
struct ListedPoint {
  char kind;
  Point at;
};
std::vector<ListedPoint> listedPoints(const std::string& snap, const std::string& kinds) {
  std::vector<ListedPoint> points;
  const std::regex entry("([" + kinds + "])\\((-?[0-9.]+)/(-?[0-9.]+)\\)");
  for (auto it = std::sregex_iterator(snap.begin(), snap.end(), entry);
       it != std::sregex_iterator(); ++it)
    points.push_back({(*it)[1].str()[0], {std::stod((*it)[2]), std::stod((*it)[3])}});
  return points;
}

// Whether the pixel at (x, y) of the screen has `colour`.
bool inked(const Graphics& graphics, int x, int y, int colour) {
  return graphics.framebuffer().at(x, y) == colour;
}

// The plot of the curve discussion marks every zero (square), extremum
// (triangle) and point of inflection (circle) that its table lists, where
// the table puts it.
TEST(DiscussionMarkers, EveryListedPointIsMarkedByItsKind) {
  ProgramSession session("markers");
  session.runMain(menuKeys(4, 6) + fieldKeys("x^3-3*x+1", 60) + fieldKeys("-3") + fieldKeys("3") +
                  "1{Enter}0{Enter}0{PgDn}{PgDn}{snap table}{PgDn}" +
                  rangePage("-3", "3", "-10", "10", 1, 0) + "{snap plot}");
  const std::vector<ListedPoint> points =
      listedPoints(testing_support::readFile(session.dir() / "snaps" / "table.txt"), "NHTW");
  ASSERT_EQ(points.size(), 6u);  // three zeros, two extrema, one inflection
  Graphics& graphics = session.display().graphics();
  const int colour = session.screen().farbe('S');
  for (const ListedPoint& point : points) {
    SCOPED_TRACE(std::string(1, point.kind) + "(" + std::to_string(point.at.x) + "/" +
                 std::to_string(point.at.y) + ")");
    const Pixel c = canvasPixel(graphics, point.at);
    const bool corners[4] = {
        inked(graphics, c.x - 3, c.y - 3, colour), inked(graphics, c.x + 3, c.y - 3, colour),
        inked(graphics, c.x - 3, c.y + 3, colour), inked(graphics, c.x + 3, c.y + 3, colour)};
    switch (point.kind) {
      case 'N':  // square: all four corners
        for (bool corner : corners) EXPECT_TRUE(corner);
        break;
      case 'H':
      case 'T':  // triangle: the bottom corners and the top's middle
        EXPECT_FALSE(corners[0] || corners[1]);
        EXPECT_TRUE(corners[2] && corners[3]);
        EXPECT_TRUE(inked(graphics, c.x, c.y - 3, colour));
        break;
      default:  // circle: its four outermost points, no corner
        for (bool corner : corners) EXPECT_FALSE(corner);
        EXPECT_TRUE(inked(graphics, c.x - 3, c.y, colour) && inked(graphics, c.x + 3, c.y, colour));
        EXPECT_TRUE(inked(graphics, c.x, c.y - 3, colour) && inked(graphics, c.x, c.y + 3, colour));
    }
  }
}

// The integral's plot marks the centroid it reports with a filled diamond.
TEST(IntegralMarker, TheReportedCentroidIsMarked) {
  ProgramSession session("centroid");
  session.runMain(menuKeys(4, 8) + fieldKeys("4-x^2", 60) + "{Enter}" + fieldKeys("-1") +
                  fieldKeys("2") + "{PgDn}" + rangePage("-3", "3", "-1", "5", 1, 0) +
                  "{snap plot}");
  const std::vector<ListedPoint> centroid =
      listedPoints(testing_support::readFile(session.dir() / "snaps" / "plot.txt"), "S");
  ASSERT_EQ(centroid.size(), 1u);
  EXPECT_GT(centroid[0].at.x, 0.1);  // off the y-axis, where the marker shows
  Graphics& graphics = session.display().graphics();
  const int colour = session.screen().farbe('G');
  const Pixel c = canvasPixel(graphics, centroid[0].at);
  for (const auto& [dx, dy] : {std::pair{0, 0}, {-2, 0}, {2, 0}, {0, -2}, {0, 2}})
    EXPECT_TRUE(inked(graphics, c.x + dx, c.y + dy, colour)) << dx << ", " << dy;
  EXPECT_FALSE(inked(graphics, c.x + 3, c.y + 3, colour));
}

}  // namespace
}  // namespace kalmiro
