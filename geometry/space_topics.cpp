#include "geometry/space_topics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "data/page_line.h"
#include "data/space_page_data.h"
#include "geometry/space.h"
#include "graphics/plot_topics.h"
#include "graphics/space_view.h"
#include "graphics/space_view_topics.h"
#include "numbers/decimal_digits.h"
#include "numbers/number_format.h"
#include "platform/error.h"
#include "ui/frame_state.h"
#include "ui/keyboard.h"
#include "ui/mask_builders.h"
#include "ui/message_list.h"
#include "ui/page_text.h"
#include "ui/screen.h"

namespace kalmiro {

namespace {

// Width of the result pages beside the drawing; the two lines, undrawn, use
// the whole screen.
constexpr int kPageWidth = 33;
constexpr int kLinePageWidth = 66;
// Break mode of the result pages: the blank only.
constexpr int kBlankBreaks = 6;

// Box characters of the column vectors on the result pages.
const std::string kTopLeft = "\xDA", kTopRight = "\xBF", kBar = "\xB3";
const std::string kBottomLeft = "\xC0", kBottomRight = "\xD9";
const std::string kDot = "\xF9", kDegree = "\xF8";

Vec3 row(const MaskData& data, int line) {
  return {data.value(line, 1), data.value(line, 2), data.value(line, 3)};
}

Vec3 column(const MaskData& data, int field) {
  return {data.value(1, field), data.value(2, field), data.value(3, field)};
}

SpacePlane planeOf(const MaskData& data, int line) {
  return {data.value(line, 1), data.value(line, 2), data.value(line, 3), data.value(line, 4)};
}

Sphere sphereOf(const MaskData& data, int line) {
  return {row(data, line), data.value(line, 4)};
}

// A coordinate of a point text: four places as a rule; a value without a
// digit that fits there (1e100, 1e-10) takes the seven places its exponent
// form needs, as the page has room for them.
std::string coordinate(double v) {
  std::string text = fix(v, 4);
  if (text.empty()) text = fix(v, 7);
  return orStars(text, 4);
}

// fix0 of a result in `width` places; a value without a digit that fits
// there (-1e-100 in six) takes the seven places its exponent form needs.
std::string valueText(double v, int width) {
  std::string text = fix0(v, width);
  if (text.empty()) text = fix0(v, 7);
  return orStars(text, width);
}

std::string point(const Vec3& p) {
  return "(" + coordinate(p.x) + "/" + coordinate(p.y) + "/" + coordinate(p.z) + ")";
}

std::string equation(double a, double b, double c) {
  return linkomb(a, "x", b, "y", c, "z");
}

// A given or found plane on a result page: "a x + b y + c z = d".
std::string planeText(const SpacePlane& e) {
  return equation(e.a, e.b, e.c) + " = " + valueText(e.d, 6);
}

// A value rounded to two decimals; values already whole at that scale stay.
double rounded2(double x) {
  const double scaled = x * 100;
  if (!(std::fabs(scaled) < 4503599627370496.0)) return x;
  return std::floor(scaled + 0.5) / 100;
}

// Runs a solver; a degenerate case (or a failure of its arithmetic) shows
// its message at (row, 6) and gives false, so that the input is read again.
// ESC passes on.
template <typename Solve>
bool solved(TopicContext& topic, int row, Solve solve) {
  try {
    solve();
    return true;
  } catch (const Error& error) {
    if (error.isEsc()) throw;
    msg(topic.screen, topic.keyboard, row, 6, topic.messages.errorText(error));
    return false;
  }
}

// The marker of a given point in the view: a filled disc.
constexpr int kGivenPointMarker = 3;

// The drawing of a result: the graphics screen, the coordinate box of
// half-size L, then `objects`, which selects each object's colour with the
// function it is given before drawing it.
template <typename Objects>
void drawSpace(TopicContext& topic, double L, Objects objects) {
  Screen& screen = topic.screen;
  screen.graphik();
  PlotTools tools(topic);
  SpaceView view(tools.window());
  grid3d(topic, view, L);
  Graphics& graphics = tools.window().graphics();
  objects(view, [&](char letter) { graphics.setColour(screen.farbe(letter)); });
  screen.xcga();
}

// The rows of a column-vector block on a result page.
struct RowRange {
  int first = 0;
  int last = -1;
  bool holds(const std::string& line) const {
    const int row = splitPageLine(line).row;
    return first <= row && row <= last;
  }
};

// The last row a result page may use; the key bar follows below.
constexpr int kLastResultRow = 23;

// Makes room for the rows that folded lines take: as long as the page would
// run past its last row, the blank rows `separators` (from the first) are
// taken out, moving every line below one up. Lines of `whole` do not fold.
void fitOnPage(std::vector<std::string>& page, int width, RowRange whole,
               std::initializer_list<int> separators) {
  int lastRow = 0, folds = 0;
  for (const std::string& line : page) {
    const PageLine part = splitPageLine(line);
    if (!whole.holds(line)) folds += foldCount(part.text, width, " ");
    lastRow = std::max(lastRow, part.row);
  }
  int excess = lastRow + folds - kLastResultRow;
  for (int separator : separators) {
    if (excess <= 0) break;
    for (std::string& line : page) {
      const PageLine part = splitPageLine(line);
      if (part.row > separator) line = pageLine(part.row - 1, part.column, part.kind, part.text);
    }
    --excess;
  }
}

// The result page beside the drawing, then a key. Lines longer than `width`
// are folded, except the rows of the column-vector block `whole`: folding
// would tear its brackets apart, so they are shown whole (over the drawing
// if need be), moved down as far as the folded lines above them.
void showResult(TopicContext& topic, const std::vector<std::string>& page, int width,
                RowRange whole = {}) {
  constexpr int kUnfolded = 255;
  int offset = 0;
  for (auto from = page.begin(); from != page.end();) {
    const bool keep = whole.holds(*from);
    auto to = std::find_if(from, page.end(),
                           [&](const std::string& line) { return whole.holds(line) != keep; });
    const PageLine first = splitPageLine(*from);
    offset = topic.builders.sm(first.row + offset, first.column, keep ? kUnfolded : width,
                               std::vector<std::string>(from, to), kBlankBreaks);
    from = to;
  }
  topic.keyboard.getkey();
}

// The five rows from `first` on of the line or plane x = P + r u (+ s v):
// the column vectors side by side between brackets, the arrow and "x ="
// before the first, and the parameters r and s before the others.
void vectorEquation(std::vector<std::string>& page, int first, char kind,
                    std::initializer_list<ColumnTexts> vectors) {
  static const std::string kParameters[] = {"r", "s"};
  std::string rows[5] = {"     ", " ->  ", " x = ", "     ", "     "};
  int k = 0;
  for (const ColumnTexts& v : vectors) {
    if (k > 0)
      for (int i = 0; i < 5; ++i) rows[i] += i == 2 ? " + " + kParameters[k - 1] + kDot : "     ";
    rows[0] += kTopLeft + v.blank + kTopRight;
    rows[1] += kBar + v.x + kBar;
    rows[2] += kBar + v.y + kBar;
    rows[3] += kBar + v.z + kBar;
    rows[4] += kBottomLeft + v.blank + kBottomRight;
    ++k;
  }
  for (int i = 0; i < 5; ++i) page.push_back(pageLine(first + i, 6, kind, rows[i]));
}

// The five rows of the sphere equation (x - M)^2 = r^2 from `first` on, with
// the centre's column vector, and `equals` before r^2.
void sphereEquation(std::vector<std::string>& page, int first, const ColumnTexts& m,
                    const std::string& equals, double r2) {
  page.push_back(pageLine(
      first, 6, 'B',
      "    " + kTopLeft + "      " + kTopLeft + m.blank + kTopRight + " " + kTopRight + "2"));
  page.push_back(
      pageLine(first + 1, 6, 'B', "    " + kBar + " ->   " + kBar + m.x + kBar + " " + kBar));
  page.push_back(pageLine(
      first + 2, 6, 'B',
      "K : " + kBar + " x  - " + kBar + m.y + kBar + " " + kBar + equals + valueText(r2, 6)));
  page.push_back(
      pageLine(first + 3, 6, 'B', "    " + kBar + "      " + kBar + m.z + kBar + " " + kBar));
  page.push_back(pageLine(
      first + 4, 6, 'B',
      "    " + kBottomLeft + "      " + kBottomLeft + m.blank + kBottomRight + " " + kBottomRight));
}

}  // namespace

void SpaceTopics::ebene(TopicContext& topic) {
  for (;;) {
    topic.screen.text(screen_kind::kMoveOn);
    showPage(topic.state, topic.mask, spacePlanePageData());
    std::array<Vec3, 3> p;
    PlaneThroughPoints result;
    do {
      topic.builders.getpts(7, 6, planePoints_, 1);
      for (int i = 0; i < 3; ++i) p[static_cast<size_t>(i)] = row(planePoints_, i + 1);
    } while (!solved(topic, 14, [&] { result = kalmiro::ebene(p); }));
    const std::vector<std::string> captions = topic.state.topicTexts;
    const PlaneEquation& plane = result.plane;
    const Vec3& n = plane.n;
    const double L = result.L;

    drawSpace(topic, L, [&](SpaceView& view, auto colour) {
      colour('B');
      view.ebene3d(n.x, n.y, n.z, plane.d, L);
      colour('R');
      for (const TracePoint& trace : result.traces) {
        const Vec3& s = trace.point;
        if (trace.inCube) view.kreis3d(s.x, s.y, s.z, L / 50, 1, 0, 0);
      }
    });

    std::string traces;
    for (const TracePoint& trace : result.traces) {
      traces += std::string("S") + trace.axis + point(trace.point);
      if (trace.axis != 'z') traces += ", ";
    }
    std::vector<std::string> page = {
        pageLine(4, 6, ' ', captions.at(0)),
        pageLine(5, 6, ' ', "A" + point(p[0]) + ", B" + point(p[1]) + ", C" + point(p[2])),
        pageLine(7, 6, 'B', captions.at(1)),
    };
    vectorEquation(page, 8, 'B', {vecform(p[0]), vecform(plane.u), vecform(plane.v)});
    page.insert(page.end(),
                {
                    pageLine(14, 6, 'B', captions.at(2)),
                    pageLine(15, 6, 'B', equation(n.x, n.y, n.z) + " = " + numberText(plane.d)),
                    pageLine(17, 6, 'G', captions.at(3)),
                    pageLine(18, 6, 'G', "d = " + fix0r(result.delta, 8, 10)),
                    pageLine(20, 6, 'R', captions.at(4)),
                    pageLine(21, 6, 'R', traces),
                });
    // Long points, equations and trace lists fold; the blank rows between
    // the sections give way so that the trace points stay on the page.
    fitOnPage(page, kPageWidth, {8, 12}, {19, 16, 13});
    showResult(topic, page, kPageWidth, {8, 12});
  }
}

void SpaceTopics::kugel(TopicContext& topic) {
  for (;;) {
    topic.screen.text(screen_kind::kMoveOn);
    showPage(topic.state, topic.mask, spaceSpherePageData());
    std::array<Vec3, 4> p;
    SphereThroughPoints sphere;
    do {
      topic.builders.getpts(7, 6, spherePoints_, 1);
      for (int i = 0; i < 4; ++i) p[static_cast<size_t>(i)] = row(spherePoints_, i + 1);
    } while (!solved(topic, 16, [&] { sphere = kalmiro::kugel(p); }));
    const std::vector<std::string> captions = topic.state.topicTexts;
    const Vec3& m = sphere.centre;
    const double L = sphere.L;

    drawSpace(topic, L, [&](SpaceView& view, auto colour) {
      colour('B');
      view.kreis3d(m.x, m.y, m.z, sphere.r, 1, 0, 0);
      colour('R');
      view.kreis3d(m.x, m.y, m.z, L / 50, 1, 0, 0);
      // The four given points, each as a filled disc on the outline's
      // sphere.
      colour('G');
      for (const Vec3& q : p) view.marker(q.x, q.y, q.z, kGivenPointMarker);
    });

    std::vector<std::string> page = {pageLine(4, 6, ' ', captions.at(0))};
    for (int i = 0; i < 4; ++i)
      page.push_back(pageLine(
          6 + i, 6, ' ',
          std::string("    ") + static_cast<char>('A' + i) + point(p[static_cast<size_t>(i)])));
    sphereEquation(page, 11, vecform(rounded2(m.x), rounded2(m.y), rounded2(m.z)), " =", sphere.r2);
    page.push_back(pageLine(17, 6, 'R', captions.at(1)));
    page.push_back(pageLine(19, 6, 'R', "M" + point(m)));
    page.push_back(pageLine(21, 6, 'R', "r =" + valueText(sphere.r, 8)));
    showResult(topic, page, kPageWidth, {11, 15});
  }
}

void SpaceTopics::xg(TopicContext& topic) {
  static const std::vector<int> kColumns = {13, 29, 49, 65};
  static const std::vector<std::string> kUpper = {"->  ", "", "->  ", ""};
  static const std::vector<std::string> kLower = {"g: x = ", "+ r" + kDot,
                                                  ", h: x = ", "+ s" + kDot};
  topic.screen.text(screen_kind::kMoveOn);
  showPage(topic.state, topic.mask, lineIntersectionPageData());
  const std::vector<std::string> templates = topic.state.topicTexts;
  for (;;) {
    topic.screen.clr(12, 21, 2, 78);
    topic.builders.getvek(lines_, kColumns, kUpper, kLower);
    LineIntersection s;
    try {
      s = kalmiro::xg(column(lines_, 1), column(lines_, 2), column(lines_, 3), column(lines_, 4));
    } catch (const Error& error) {
      // The verdicts on the two lines (messages up to 13) ask for other
      // lines; anything else, ESC included, ends the topic.
      if (error.number() < 1 || error.number() > 13) throw;
      msg(topic.screen, topic.keyboard, 14, 6, topic.messages.errorText(error));
      continue;
    }
    const std::vector<std::string> page = {
        templates.at(0) + point(s.point) + "   ( r= " + valueText(s.r, 5) +
            ", s= " + valueText(s.s, 5) + " )",
        templates.at(1) + valueText(s.angle, 5) + kDegree,
        templates.at(2) + valueText(s.distanceG, 5) + " ,  d(h,O) = " + valueText(s.distanceH, 5),
    };
    showResult(topic, page, kLinePageWidth);
  }
}

void SpaceTopics::xe(TopicContext& topic) {
  for (;;) {
    topic.screen.text(screen_kind::kMoveOn);
    showPage(topic.state, topic.mask, planeIntersectionPageData());
    SpacePlane e1, e2;
    PlaneIntersection line;
    do {
      topic.screen.clr(13, 13, 2, 78);
      topic.mask.rm(planes_);
      e1 = planeOf(planes_, 1);
      e2 = planeOf(planes_, 2);
    } while (!solved(topic, 14, [&] { line = kalmiro::xe(e1, e2); }));
    const std::vector<std::string> captions = topic.state.topicTexts;
    const Vec3& p = line.point;
    const Vec3& w = line.direction;

    drawSpace(topic, line.L, [&](SpaceView& view, auto colour) {
      colour('B');
      view.ebene3d(e1.a, e1.b, e1.c, e1.d, line.L);
      colour('G');
      view.ebene3d(e2.a, e2.b, e2.c, e2.d, line.L);
      colour('R');
      view.gerade3d(p.x, p.y, p.z, w.x, w.y, w.z, line.L, 5);
    });

    const std::array<std::string, 3>& t = line.pointTexts;
    std::vector<std::string> page = {
        pageLine(4, 6, ' ', captions.at(0)),
        pageLine(6, 6, 'B', "E1 : " + planeText(e1)),
        pageLine(8, 6, 'G', "E2 : " + planeText(e2)),
        pageLine(10, 6, 'R', captions.at(1)),
    };
    vectorEquation(page, 11, 'R', {{line.pointBlank, t[0], t[1], t[2]}, vecform(w)});
    page.insert(page.end(),
                {
                    pageLine(17, 6, 'S', captions.at(2)),
                    pageLine(18, 6, 'S', "d = " + fix0r(line.distance, 8, 10)),
                    pageLine(20, 6, 'S', captions.at(3)),
                    pageLine(21, 6, 'S', "\xE0 = " + fix0r(line.angle, 8, 10) + kDegree),
                });
    showResult(topic, page, kPageWidth, {11, 15});
  }
}

void SpaceTopics::xk(TopicContext& topic) {
  for (;;) {
    topic.screen.text(screen_kind::kMoveOn);
    showPage(topic.state, topic.mask, sphereIntersectionPageData());
    SphereIntersection circle;
    do {
      topic.mask.rm(spheres_);
    } while (!solved(topic, 14,
                     [&] { circle = kalmiro::xk(sphereOf(spheres_, 1), sphereOf(spheres_, 2)); }));
    const std::vector<std::string> captions = topic.state.topicTexts;
    const Sphere& k1 = circle.k1;
    const Sphere& k2 = circle.k2;
    const Vec3& c = circle.centre;
    const Vec3& n = circle.normal;

    drawSpace(topic, circle.L, [&](SpaceView& view, auto colour) {
      colour('B');
      view.kreis3d(k1.centre.x, k1.centre.y, k1.centre.z, k1.r, 1, 0, 0);
      colour('G');
      view.kreis3d(k2.centre.x, k2.centre.y, k2.centre.z, k2.r, 1, 0, 0);
      colour('R');
      view.kreis3d(c.x, c.y, c.z, circle.rho, n.x, n.y, n.z);
      colour('S');
      view.ebene3d(n.x, n.y, n.z, circle.e, circle.L);
    });

    const std::vector<std::string> page = {
        pageLine(4, 6, ' ', captions.at(0)),
        pageLine(6, 6, 'B', "k1 : M" + point(k1.centre) + ",  r = " + valueText(k1.r, 6)),
        pageLine(8, 6, 'G', "k2 : M" + point(k2.centre) + ",  r = " + valueText(k2.r, 6)),
        pageLine(11, 6, 'R', captions.at(1)),
        pageLine(13, 6, 'R', "M" + point(c) + ",  r = " + fix0r(circle.rho, 6, 10)),
        pageLine(16, 6, 'S', captions.at(2)),
        pageLine(18, 6, 'S', "E : " + planeText({n.x, n.y, n.z, circle.e})),
    };
    showResult(topic, page, kPageWidth);
  }
}

void SpaceTopics::xek(TopicContext& topic) {
  for (;;) {
    topic.screen.text(screen_kind::kMoveOn);
    showPage(topic.state, topic.mask, planeSphereIntersectionPageData());
    SpacePlane e;
    Sphere k;
    std::optional<PlaneSphereIntersection> circle;
    do {
      topic.mask.rm(planeSphere_);
      e = planeOf(planeSphere_, 1);
      k = sphereOf(planeSphere_, 2);
      // A plane without a normal is simply edited again.
    } while (!solved(topic, 14, [&] { circle = kalmiro::xek(e, k); }) || !circle);
    const std::vector<std::string> captions = topic.state.topicTexts;
    const Vec3& m = k.centre;
    const Vec3& c = circle->centre;
    const double L = circle->L;

    drawSpace(topic, L, [&](SpaceView& view, auto colour) {
      colour('B');
      view.plot3d(m.x, m.y, m.z);
      view.kreis3d(m.x, m.y, m.z, k.r, 1, 0, 0);
      colour('G');
      view.ebene3d(e.a, e.b, e.c, e.d, L);
      colour('R');
      view.kreis3d(c.x, c.y, c.z, circle->rho, e.a, e.b, e.c);
    });

    std::vector<std::string> page = {
        pageLine(4, 6, 'G', captions.at(0)),
        pageLine(6, 6, 'G', "E : " + planeText(e)),
        pageLine(8, 6, 'B', captions.at(1)),
    };
    sphereEquation(page, 9, vecform(m), " = ", circle->r2);
    page.push_back(pageLine(16, 6, 'R', captions.at(2)));
    page.push_back(pageLine(18, 6, 'R', "M" + point(c) + ", r = " + fix0r(circle->rho, 6, 10)));
    showResult(topic, page, kPageWidth, {9, 13});
  }
}

}  // namespace kalmiro
