/*
 * Tests the oblique space view in three layers: the schraegbild projection and its window, then
 * the geometry helpers that clip a line, a plane and a circle to the cube, then drawing. Geometry
 * cases are traced by hand and checked to 1e-12. Drawing tests build a fresh View for each case,
 * so ink from earlier cases cannot count. They draw through SpaceView and read the kInk pixels
 * back, comparing them with the pixel windowPixel gives for the projected point. The Grid3d tests
 * run grid3d inside a program session and check the colours, the clipping flag, the label row and
 * a golden picture.
 */
#include "graphics/space_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "graphics/space_view_topics.h"
#include "platform/display.h"
#include "platform/render.h"
#include "tests/support/canvas_pixels.h"
#include "tests/support/golden_image.h"
#include "tests/support/program_run.h"
#include "tests/support/screen_rows.h"
#include "ui/screen.h"

namespace kalmiro {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
// Every View draws in this colour, and inked() and ink() look only for it, so pixels of any other
// colour never take part in a check.
constexpr int kInk = 12;

// Formats a point for failure messages; std::to_string gives six decimals, so tiny differences may
// not show in the text.
std::string text(const Point3& p) {
  return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + ")";
}

// Checks each coordinate with an absolute tolerance of 1e-12, which the cases keep near unit size
// to make meaningful.
void expectNear(const Point3& actual, const Point3& expected, const std::string& context) {
  EXPECT_NEAR(actual.x, expected.x, 1e-12) << context;
  EXPECT_NEAR(actual.y, expected.y, 1e-12) << context;
  EXPECT_NEAR(actual.z, expected.z, 1e-12) << context;
}

TEST(Schraegbild, XRunsDownLeftAndTheYZPlaneIsUndistorted) {
  const double L = 5;
  struct Case {
    Point3 p;
    Point expected;
  };
  // A unit along x moves the image by (-0.36, -0.53); y and z pass unchanged, so (1, 2, 3) lands
  // at (2, 3) plus one such step.
  const Case cases[] = {
      {{L, 0, 0}, {-0.36 * L, -0.53 * L}},
      {{0, L, 0}, {L, 0}},
      {{0, 0, L}, {0, L}},
      {{1, 2, 3}, {2 - 0.36, 3 - 0.53}},
  };
  for (const Case& c : cases) {
    const Point p = schraegbild(c.p.x, c.p.y, c.p.z);
    EXPECT_DOUBLE_EQ(p.x, c.expected.x) << text(c.p);
    EXPECT_DOUBLE_EQ(p.y, c.expected.y) << text(c.p);
  }
  // For L = 5 the cube's corners project to x in [-6.8, 6.8] and y in [-7.65, 7.65], so this
  // window leaves a margin on every side.
  EXPECT_EQ(spaceWindow(L), (WorldWindow{-7.5, 7.5, -9, 10}));
}

TEST(ValidCubeSize, OnlyPositiveSizesWhoseWindowStaysFinite) {
  // The cases bound the accepted range: 1e300 and 1e-300 pass, while 1e308 and the subnormal
  // 1e-320 fail, as do zero, negatives, NaN and infinity.
  const std::pair<double, bool> cases[] = {
      {5, true},     {1e-300, true}, {1e300, true},  {0, false},      {-1, false},
      {kNaN, false}, {kInf, false},  {1e308, false}, {1e-320, false},
  };
  for (const auto& [L, valid] : cases) EXPECT_EQ(validCubeSize(L), valid) << "L = " << L;
}

TEST(LineInCube, EndsOnTheFacesInAxisOrderAndNoneUnlessTwoDistinctOnes) {
  struct Case {
    const char* name;
    Point3 p, d;
    double L;
    bool found;
    Point3 a, b;
  };
  // Traced: from the origin along (1, 2, 0) with L = 1, y reaches ±1 at t = ±0.5, where x is only
  // ±0.5, so the y faces give the ends. The end on the positive side comes first. A line that only
  // touches an edge or a corner meets the cube in one point, so it yields nothing. A point 4e-9
  // beyond a face counts as on it; 6e-9 does not.
  const Case cases[] = {
      {"x axis", {0, 0, 0}, {1, 0, 0}, 5, true, {5, 0, 0}, {-5, 0, 0}},
      {"zero components skipped", {0.5, 0.5, 7}, {0, 0, 2}, 1, true, {0.5, 0.5, 1}, {0.5, 0.5, -1}},
      {"space diagonal", {0, 0, 0}, {1, 1, 1}, 2, true, {2, 2, 2}, {-2, -2, -2}},
      {"x faces missed, y faces hit", {0, 0, 0}, {1, 2, 0}, 1, true, {0.5, 1, 0}, {-0.5, -1, 0}},
      {"enters at an edge", {1, 1, 0}, {-0.5, -1, 0}, 1, true, {1, 1, 0}, {0, -1, 0}},
      {"far point on the x axis", {1e300, 0, 0}, {1, 0, 0}, 1, true, {1, 0, 0}, {-1, 0, 0}},
      {"just inside to 8 decimals",
       {0, 1 + 4e-9, 0},
       {1, 0, 0},
       1,
       true,
       {1, 1 + 4e-9, 0},
       {-1, 1 + 4e-9, 0}},
      {"just outside to 8 decimals", {0, 1 + 6e-9, 0}, {1, 0, 0}, 1, false, {}, {}},
      {"misses the cube", {0, 0, 5}, {1, 0, 0}, 1, false, {}, {}},
      {"touches an edge", {1, 1, 0}, {1, -1, 0}, 1, false, {}, {}},
      {"touches a corner", {1, 1, 1}, {1, -1, 0}, 1, false, {}, {}},
      {"zero direction", {0, 0, 0}, {0, 0, 0}, 1, false, {}, {}},
      {"direction not finite", {0, 0, 0}, {kNaN, 1, 0}, 1, false, {}, {}},
      {"point not finite", {kInf, 0, 0}, {1, 0, 0}, 1, false, {}, {}},
      {"L = 0", {0, 0, 0}, {1, 0, 0}, 0, false, {}, {}},
      {"L < 0", {0, 0, 0}, {1, 0, 0}, -1, false, {}, {}},
  };
  for (const Case& c : cases) {
    const std::optional<Segment3> s = lineInCube(c.p, c.d, c.L);
    // ASSERT leaves the whole test on a wrong presence, so s is dereferenced only when a segment
    // was both expected and found.
    ASSERT_EQ(s.has_value(), c.found) << c.name;
    if (!s) continue;
    expectNear(s->a, c.a, c.name);
    expectNear(s->b, c.b, c.name);
  }
}

TEST(PlaneSection, ThePlaneZEqualsZeroGivesTheSideFacesMidlines) {
  // The arguments read as a x + b y + c z = d in the cube of half-size 1; z = 0 is parallel to the
  // two z faces, so those polylines stay empty.
  const std::vector<std::vector<Point3>> faces = planeSection(0, 0, 1, 0, 1);
  ASSERT_EQ(faces.size(), 6u);
  // Faces -z, -y, -x, +x, +y, +z; edges in the same order.
  const std::vector<std::vector<Point3>> expected = {
      {},
      {{-1, -1, 0}, {1, -1, 0}},
      {{-1, -1, 0}, {-1, 1, 0}},
      {{1, -1, 0}, {1, 1, 0}},
      {{-1, 1, 0}, {1, 1, 0}},
      {},
  };
  for (size_t f = 0; f < 6; ++f) {
    ASSERT_EQ(faces[f].size(), expected[f].size()) << "face " << f;
    for (size_t i = 0; i < faces[f].size(); ++i)
      expectNear(faces[f][i], expected[f][i], "face " + std::to_string(f));
  }
}

TEST(PlaneSection, AnObliquePlaneCutsEveryFaceInOneSegmentOnThatFace) {
  // x + y + z = 1 in the cube of half-size 5, also with its equation scaled
  // to huge and tiny coefficients.
  const double L = 5;
  // Face index to the coordinate it fixes and the value it fixes it at, in the order -z, -y, -x,
  // +x, +y, +z that planeSection returns.
  const int axisOf[6] = {2, 1, 0, 0, 1, 2};
  const double sideOf[6] = {-L, -L, -L, L, L, L};
  // Scaling all four coefficients alike leaves the plane unchanged, so scales of 1e300 and 1e-300
  // check only that nothing overflows or underflows on the way.
  for (double scale : {1.0, 1e300, 1e-300}) {
    const std::vector<std::vector<Point3>> faces = planeSection(scale, scale, scale, scale, L);
    ASSERT_EQ(faces.size(), 6u) << "scale " << scale;
    for (size_t f = 0; f < 6; ++f) {
      ASSERT_EQ(faces[f].size(), 2u) << "face " << f << ", scale " << scale;
      for (const Point3& p : faces[f]) {
        EXPECT_NEAR(p.x + p.y + p.z, 1, 1e-12) << text(p) << ", scale " << scale;
        const double c[3] = {p.x, p.y, p.z};
        // Exact equality: each end must lie on its face, not merely near it.
        EXPECT_EQ(c[axisOf[f]], sideOf[f]) << text(p) << " on face " << f;
        for (double v : c) EXPECT_LE(std::abs(v), L) << text(p);
      }
    }
  }
}

TEST(PlaneSection, NothingForAPlaneMissingTheCubeAZeroNormalOrBadValues) {
  struct Case {
    const char* name;
    double a, b, c, d, L;
    size_t faces;  // polylines returned, all of them empty
  };
  // A plane that misses the cube still gives six empty polylines; a non-finite d or L = 0 gives no
  // polylines at all.
  const Case cases[] = {
      {"misses the cube", 1, 1, 1, 10, 1, 6},
      {"zero normal", 0, 0, 0, 0, 1, 6},
      {"far away", 1, 1, 1, 1e300, 1, 6},
      {"d not finite", 1, 0, 0, kNaN, 1, 0},
      {"L = 0", 0, 0, 1, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const auto faces = planeSection(c.a, c.b, c.c, c.d, c.L);
    EXPECT_EQ(faces.size(), c.faces) << c.name;
    for (const auto& face : faces) EXPECT_TRUE(face.empty()) << c.name;
  }
}

TEST(CirclePoints, OneHundredTwentyOnePointsInThePlaneAtDistanceR) {
  struct Case {
    Point3 m;
    double r;
    Point3 n;
  };
  const Case cases[] = {
      {{0, 0, 0}, 2, {0, 0, 1}},     {{1, -2, 3}, 1.5, {1, 2, 2}},   {{0, 1, 0}, 3, {0, 1, 0}},
      {{2, 2, 2}, 0.5, {3, -4, 0}},  {{0, 0, 0}, 1, {1, 0, 1e-300}},  // a tiny z component
      {{0, 0, 0}, 2, {1e300, 0, 1}},                                  // a huge x component
      {{0, 0, 0}, -2, {0, 0, 1}},
  };
  for (const Case& c : cases) {
    const std::vector<Point3> points = circlePoints(c.m, c.r, c.n);
    // 121 points are 360 degrees in 3-degree steps plus a closing point, so the front and back
    // coincide.
    ASSERT_EQ(points.size(), 121u) << "normal " << text(c.n);
    const double nn = std::hypot(c.n.x, c.n.y, c.n.z);
    for (const Point3& q : points) {
      const Point3 v{q.x - c.m.x, q.y - c.m.y, q.z - c.m.z};
      // Distance |r|, so a negative radius draws the same circle as its absolute value.
      EXPECT_NEAR(std::hypot(v.x, v.y, v.z), std::abs(c.r), 1e-12) << text(q);
      // The dot product with the normalised n being zero puts each point in the plane through m
      // perpendicular to n.
      EXPECT_NEAR((v.x * c.n.x + v.y * c.n.y + v.z * c.n.z) / nn, 0, 1e-12) << text(q);
    }
    expectNear(points.front(), points.back(), "closed, normal " + text(c.n));
  }
}

TEST(CirclePoints, StartAtZeroDegreesAndTurnThreeDegreesAStep) {
  // u(0) = (1, 0, -nx/nz): for the normal (1, 0, -1) the first point lies
  // along (1, 0, 1), also with the negative z component.
  const std::vector<Point3> tilted = circlePoints({0, 0, 0}, std::sqrt(2), {1, 0, -1});
  ASSERT_EQ(tilted.size(), 121u);
  expectNear(tilted[0], {1, 0, 1}, "tilted, 0 degrees");
  const std::vector<Point3> flat = circlePoints({1, 1, 1}, 2, {0, 0, 1});
  ASSERT_EQ(flat.size(), 121u);
  // With the normal along z, 0 degrees lies r along +x from (1, 1, 1), and index 30 is 90 degrees,
  // r along +y.
  expectNear(flat[0], {3, 1, 1}, "flat, 0 degrees");
  expectNear(flat[30], {1, 3, 1}, "flat, 90 degrees");
  // With nz = 0 the y branch: u(90) = (0, -nz/ny, 1) = (0, 0, 1).
  const std::vector<Point3> upright = circlePoints({0, 0, 0}, 1, {0, 1, 0});
  ASSERT_EQ(upright.size(), 121u);
  // Index 30 is again 90 degrees, here in the branch for nz = 0.
  expectNear(upright[30], {0, 0, 1}, "upright, 90 degrees");
}

TEST(CirclePoints, NoneAlongXOrForBadValuesAndTheCentreForRadiusZero) {
  // A normal along x yields no points here, though kreis3d still draws that case as a separate
  // outline, tested below.
  EXPECT_TRUE(circlePoints({0, 0, 0}, 1, {1, 0, 0}).empty());
  EXPECT_TRUE(circlePoints({0, 0, 0}, 1, {0, 0, 0}).empty());
  EXPECT_TRUE(circlePoints({0, kNaN, 0}, 1, {0, 0, 1}).empty());
  EXPECT_TRUE(circlePoints({0, 0, 0}, kInf, {0, 0, 1}).empty());
  // Radius zero yields just the centre once, not 121 copies of it.
  const std::vector<Point3> centre = circlePoints({1, 2, 3}, 0, {0, 0, 1});
  ASSERT_EQ(centre.size(), 1u);
  expectNear(centre[0], {1, 2, 3}, "radius 0");
}

// The view on screen window 2 of a VGA screen laid out as the program's,
// with the window of the cube of half-size L.
struct View {
  // Members initialise in declaration order: window takes graphics and state, and view takes
  // window, so this order must stay.
  Graphics graphics;
  PlotWindowState state;
  PlotWindow window{graphics, state};
  SpaceView view{window};
  double L;

  explicit View(double size = 5) : L(size) {
    // Opens and selects screen window 2 before setWindow, so the world window for L is set on that
    // window and not the one selected before.
    graphics.openWindow(kSpaceScreen, 0.4375, 0.975, 0.1, 0.88);
    graphics.selectWindow(kSpaceScreen);
    view.setWindow(L);
    graphics.setColour(kInk);
  }
  // The screen pixel of a world point, as the window maps it.
  std::pair<int, int> pixel(const Point& p) const {
    // Maps with the current world window of the selected window, so it matches only while window 2
    // stays selected.
    const testing_support::Pixel q = testing_support::windowPixel(graphics, p);
    return {q.x, q.y};
  }
  std::pair<int, int> pixel(double x, double y, double z) const {
    return pixel(schraegbild(x, y, z));
  }
  bool ink(std::pair<int, int> p) const {
    return graphics.framebuffer().at(p.first, p.second) == kInk;
  }
  // Scans the whole framebuffer, not just window 2, so ink drawn anywhere counts against exact-set
  // checks.
  std::set<std::pair<int, int>> inked() const {
    std::set<std::pair<int, int>> out;
    const Framebuffer& fb = graphics.framebuffer();
    for (int y = 0; y < fb.height(); ++y)
      for (int x = 0; x < fb.width(); ++x)
        if (fb.at(x, y) == kInk) out.insert({x, y});
    return out;
  }
};

TEST(SpaceViewDrawing, ProjectedPointsLandOnTheirPixels) {
  const double L = 5;
  const Point3 points[] = {{L, 0, 0}, {0, L, 0}, {-L, -L, L}, {1, 2, 3}};
  for (const Point3& p : points) {
    // A fresh View for each point keeps each expected set down to one pixel.
    View v(L);
    v.view.plot3d(p.x, p.y, p.z);
    EXPECT_EQ(v.inked(), (std::set{v.pixel(p.x, p.y, p.z)})) << text(p);
  }
  // The projection's own values: (L, 0, 0) at (-0.36 L, -0.53 L), (0, L, 0) at (L, 0).
  View v(L);
  // Ties the drawn pixel to the projection's hand values, not just to schraegbild itself.
  EXPECT_EQ(v.pixel(L, 0, 0), v.pixel(Point{-0.36 * L, -0.53 * L}));
  EXPECT_EQ(v.pixel(0, L, 0), v.pixel(Point{L, 0}));
}

TEST(SpaceViewDrawing, Draw3dCollectsAPolylineThatPlot3dOrItsEndDraws) {
  View v;
  // draw3d only collects points; nothing is inked until the polyline ends.
  v.view.draw3d(0, -5, 0);
  v.view.draw3d(0, 5, 0);
  EXPECT_TRUE(v.inked().empty());
  // plot3d ends the polyline at its own point: (0, 5, 2.5) lies on the last chord, from (0, 5, 0)
  // to (0, 5, 5).
  v.view.plot3d(0, 5, 5);
  EXPECT_TRUE(v.ink(v.pixel(0, -5, 0)));
  EXPECT_TRUE(v.ink(v.pixel(0, 0, 0)));
  EXPECT_TRUE(v.ink(v.pixel(0, 5, 2.5)));
  EXPECT_TRUE(v.ink(v.pixel(0, 5, 5)));

  View lone;
  lone.view.draw3d(1, 1, 1);
  lone.view.endPolyline();
  // A second endPolyline with nothing collected adds no ink, since the set keeps only the one
  // pixel.
  lone.view.endPolyline();
  EXPECT_EQ(lone.inked(), (std::set{lone.pixel(1, 1, 1)}));
}

TEST(SpaceViewDrawing, Text3dIsCentredOnTheProjectedPoint) {
  View v;
  v.view.text3d(0, 2, 3, "x");
  const auto ink = v.inked();
  ASSERT_FALSE(ink.empty());
  int left = 10000, right = -1, top = 10000, bottom = -1;
  for (const auto& [x, y] : ink) {
    left = std::min(left, x);
    right = std::max(right, x);
    top = std::min(top, y);
    bottom = std::max(bottom, y);
  }
  const auto [cx, cy] = v.pixel(0, 2, 3);
  // Integer halving of the ink's bounding box, allowed 2 pixels across and 3 down to cover the
  // glyph's shape and rounding.
  EXPECT_LE(std::abs((left + right) / 2 - cx), 2);
  EXPECT_LE(std::abs((top + bottom) / 2 - cy), 3);
}

TEST(SpaceViewDrawing, Gerade3dDrawsTheSegmentInTheCubeWithClippingRestored) {
  View v;
  const double L = v.L;
  // The cube's segment runs from x = -L to x = L, so points 1.2 L out stay blank even though the
  // line goes on.
  v.view.gerade3d(0, 0, 0, 1, 0, 0, L, 1);
  EXPECT_TRUE(v.ink(v.pixel(L, 0, 0)));
  EXPECT_TRUE(v.ink(v.pixel(-L, 0, 0)));
  EXPECT_FALSE(v.ink(v.pixel(1.2 * L, 0, 0)));
  EXPECT_FALSE(v.ink(v.pixel(-1.2 * L, 0, 0)));
  // The View's clipping flag starts on and is on again after drawing; the case below shows it is
  // restored to off when it started off.
  EXPECT_TRUE(v.window.cutflag());

  View off;
  off.window.setcutflag(0);
  // Along +y the first end found is on the face y = L, where the pattern starts with ink.
  off.view.gerade3d(0, 0, 0, 0, 1, 0, off.L, 2);
  // Dashed from the first end found, on the face y = L.
  EXPECT_TRUE(off.ink(off.pixel(0, off.L, 0)));
  EXPECT_FALSE(off.window.cutflag());
}

TEST(SpaceViewDrawing, NothingForLinesPlanesAndCirclesThatCannotBeDrawn) {
  struct Case {
    const char* name;
    void (*draw)(SpaceView&, double L);
  };
  const Case cases[] = {
      {"line missing the cube",
       [](SpaceView& s, double L) { s.gerade3d(0, 0, 2 * L, 1, 0, 0, L, 1); }},
      {"line touching an edge",
       [](SpaceView& s, double L) { s.gerade3d(L, L, 0, 1, -1, 0, L, 1); }},
      {"line with L = 0", [](SpaceView& s, double) { s.gerade3d(0, 0, 0, 1, 0, 0, 0, 1); }},
      {"plane missing the cube", [](SpaceView& s, double L) { s.ebene3d(1, 1, 1, 10 * L, L); }},
      {"plane with zero normal", [](SpaceView& s, double L) { s.ebene3d(0, 0, 0, 0, L); }},
      {"plane with NaN", [](SpaceView& s, double L) { s.ebene3d(kNaN, 0, 1, 0, L); }},
      {"circle with zero normal", [](SpaceView& s, double) { s.kreis3d(0, 0, 0, 1, 0, 0, 0); }},
      {"circle with NaN centre", [](SpaceView& s, double) { s.kreis3d(kNaN, 0, 0, 1, 1, 0, 0); }},
      {"circle with infinite radius",
       [](SpaceView& s, double) { s.kreis3d(0, 0, 0, kInf, 0, 0, 1); }},
      {"huge circle along x", [](SpaceView& s, double) { s.kreis3d(0, 0, 0, 1e300, 1, 0, 0); }},
      {"huge circle", [](SpaceView& s, double) { s.kreis3d(0, 0, 0, 1e300, 1, 1, 1); }},
      {"box with L = 0", [](SpaceView& s, double) { s.box(0); }},
      {"box with L = NaN", [](SpaceView& s, double) { s.box(kNaN); }},
  };
  for (const Case& c : cases) {
    View v;
    const WorldWindow before = v.graphics.world();
    // Sizes of zero and infinity are refused without touching the world window, which the next
    // check compares with the one from the constructor.
    v.view.setWindow(0);
    v.view.setWindow(kInf);
    EXPECT_EQ(v.graphics.world(), before) << c.name;
    c.draw(v.view, v.L);
    EXPECT_TRUE(v.inked().empty()) << c.name;
    // Even when nothing is drawn the clipping flag comes back on.
    EXPECT_TRUE(v.window.cutflag()) << c.name;
  }
}

TEST(SpaceViewDrawing, Ebene3dForZEqualsZeroDrawsTheMidlineSquare) {
  View v;
  const double L = v.L;
  // The plane z = 0 cuts the four side faces in the square with corners (±L, ±L, 0).
  v.view.ebene3d(0, 0, 1, 0, L);
  for (double x : {-L, L})
    for (double y : {-L, L}) EXPECT_TRUE(v.ink(v.pixel(x, y, 0))) << x << ", " << y;
  // The sides' middles, within a pixel of the drawn lines, and nothing
  // off the plane.
  auto near = [&](std::pair<int, int> p) {
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy)
        if (v.ink({p.first + dx, p.second + dy})) return true;
    return false;
  };
  EXPECT_TRUE(near(v.pixel(L, 0, 0)));
  EXPECT_TRUE(near(v.pixel(-L, 0, 0)));
  EXPECT_TRUE(near(v.pixel(0, L, 0)));
  EXPECT_TRUE(near(v.pixel(0, -L, 0)));
  // The centre and the top corner lie off the drawn square, so no ink may come near them.
  EXPECT_FALSE(near(v.pixel(0, 0, 0)));
  EXPECT_FALSE(near(v.pixel(L, L, L)));
}

// Any other normal: one closed line through the 121 points, so every
// point's pixel is inked and every inked pixel lies on a chord between two
// neighbouring points.
TEST(SpaceViewDrawing, Kreis3dWithNormalAlongZIsAClosedLineThroughItsPoints) {
  // The centre (1, 0.5, 0) and r = 3 keep the circle inside the cube of half-size 5, so no point
  // is clipped.
  View v;
  v.view.kreis3d(1, 0.5, 0, 3, 0, 0, 1);
  const std::vector<Point3> points = circlePoints({1, 0.5, 0}, 3, {0, 0, 1});
  const std::set<std::pair<int, int>> inked = v.inked();
  for (const Point3& q : points) EXPECT_TRUE(inked.count(v.pixel(q.x, q.y, q.z))) << text(q);
  auto onAChord = [&](std::pair<int, int> p) {
    for (size_t i = 0; i + 1 < points.size(); ++i) {
      const auto [ax, ay] = v.pixel(points[i].x, points[i].y, points[i].z);
      const auto [bx, by] = v.pixel(points[i + 1].x, points[i + 1].y, points[i + 1].z);
      // Projects the pixel onto the chord between neighbouring point pixels, clamping t to [0, 1]
      // to stay within the chord.
      const double dx = bx - ax, dy = by - ay, length2 = dx * dx + dy * dy;
      const double t =
          length2 > 0 ? std::clamp(((p.first - ax) * dx + (p.second - ay) * dy) / length2, 0.0, 1.0)
                      : 0;
      if (std::hypot(ax + t * dx - p.first, ay + t * dy - p.second) <= 1) return true;
    }
    return false;
  };
  for (const auto& p : inked) EXPECT_TRUE(onAChord(p)) << p.first << ", " << p.second;
  // A line, not dots: far more pixels than points.
  EXPECT_GT(inked.size(), 2 * points.size());

  View zero;
  zero.view.kreis3d(1, 2, 3, 0, 0, 0, 1);
  // Radius zero inks only the centre's pixel, both with this normal and with a normal along x.
  EXPECT_EQ(zero.inked(), (std::set{zero.pixel(1, 2, 3)}));
  View zeroAlongX;
  zeroAlongX.view.kreis3d(1, 2, 3, 0, 1, 0, 0);
  EXPECT_EQ(zeroAlongX.inked(), (std::set{zeroAlongX.pixel(1, 2, 3)}));
}

TEST(SpaceViewDrawing, Kreis3dWithNormalAlongXIsOneClosedOutlineInItsBox) {
  View v;
  const double r = 2;
  v.view.kreis3d(1, 1, 1, r, 4, 0, 0);
  // A normal along x puts the circle in a y-z plane, which schraegbild leaves undistorted, so on
  // screen it is a true circle of radius r about c.
  const Point c = schraegbild(1, 1, 1);
  // Screen y grows downward, so world (x - r, y + r) gives the box's top-left pixel.
  const auto [left, top] = v.pixel(Point{c.x - r, c.y + r});
  const auto [right, bottom] = v.pixel(Point{c.x + r, c.y - r});
  const auto ink = v.inked();
  ASSERT_FALSE(ink.empty());
  int minX = 10000, maxX = -1, minY = 10000, maxY = -1;
  for (const auto& [x, y] : ink) {
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
  }
  // Inscribed: it touches all four sides of the box and stays inside.
  EXPECT_EQ(minX, left);
  EXPECT_EQ(maxX, right);
  EXPECT_EQ(minY, top);
  EXPECT_EQ(maxY, bottom);

  // One piece: every inked pixel is reached from the first through inked
  // neighbours. Closed: the blank pixels reached from the centre stay
  // inside the box.
  auto spread = [&](std::pair<int, int> start, bool inkedPixels, bool diagonal) {
    std::set<std::pair<int, int>> seen{start};
    std::vector<std::pair<int, int>> todo{start};
    while (!todo.empty()) {
      const auto [x, y] = todo.back();
      todo.pop_back();
      for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
          if (!diagonal && dx != 0 && dy != 0) continue;
          const std::pair<int, int> n{x + dx, y + dy};
          if (n.first < left - 2 || n.first > right + 2 || n.second < top - 2 ||
              n.second > bottom + 2)
            continue;
          // insert returns false for a pixel already seen, which stops the fill from revisiting
          // it.
          if (v.ink(n) != inkedPixels || !seen.insert(n).second) continue;
          todo.push_back(n);
        }
    }
    return seen;
  };
  // Starting from any ink pixel reaches all of it, so the outline is one piece.
  EXPECT_EQ(spread(*ink.begin(), true, true).size(), ink.size());
  // Blank pixels reached from the centre all lie strictly inside the box, so the outline has no
  // gap.
  for (const auto& [x, y] : spread(v.pixel(c), false, false)) {
    EXPECT_GT(x, left);
    EXPECT_LT(x, right);
    EXPECT_GT(y, top);
    EXPECT_LT(y, bottom);
  }
}

// The lit share of the pixels on the straight pixel run between two
// projected points, for telling solid, dashed and dotted lines apart.
double litShare(const View& v, const Point3& a, const Point3& b) {
  const auto [x1, y1] = v.pixel(a.x, a.y, a.z);
  const auto [x2, y2] = v.pixel(b.x, b.y, b.z);
  // The run takes one sample per pixel along its longer screen direction, n + 1 samples in all.
  const int n = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
  int lit = 0;
  // Away from the ends, where other lines meet.
  const int margin = n / 10;
  for (int i = margin; i <= n - margin; ++i) {
    const int x = x1 + static_cast<int>(std::lround(static_cast<double>(x2 - x1) * i / n));
    const int y = y1 + static_cast<int>(std::lround(static_cast<double>(y2 - y1) * i / n));
    lit += v.ink({x, y}) ? 1 : 0;
  }
  return static_cast<double>(lit) / (n - 2 * margin + 1);
}

TEST(SpaceViewDrawing, BoxHasSolidAxesDottedHiddenEdgesAndDashedOthers) {
  View v;
  const double L = v.L;
  // box must leave clipping on, checked next.
  v.view.box(L);
  EXPECT_TRUE(v.window.cutflag());
  // The y and z axes (horizontal and vertical on the screen) are solid.
  EXPECT_EQ(litShare(v, {0, -L, 0}, {0, L, 0}), 1.0);
  EXPECT_EQ(litShare(v, {0, 0, -L}, {0, 0, L}), 1.0);
  struct Edge {
    Point3 a, b;
    double low, high;
  };
  const Edge edges[] = {
      // From the hidden corner: dots every 4 pixels.
      {{-L, -L, -L}, {-L, L, -L}, 0.2, 0.3},
      {{-L, -L, -L}, {-L, -L, L}, 0.2, 0.3},
      // Others: dashes of 5 pixels every 10.
      {{L, -L, -L}, {L, L, -L}, 0.4, 0.6},
      {{-L, L, -L}, {-L, L, L}, 0.4, 0.6},
      {{-L, -L, L}, {-L, L, L}, 0.4, 0.6},
      {{L, L, -L}, {L, L, L}, 0.4, 0.6},
  };
  for (const Edge& e : edges) {
    const double share = litShare(v, e.a, e.b);
    EXPECT_GE(share, e.low) << text(e.a) << " to " << text(e.b);
    EXPECT_LE(share, e.high) << text(e.a) << " to " << text(e.b);
  }
  // The tips of the arrows and the first tick of each axis.
  EXPECT_TRUE(v.ink(v.pixel(L, 0, 0)));
  EXPECT_TRUE(v.ink(v.pixel(0, L - 0.075 * L, 0.075 * L)));
  EXPECT_TRUE(v.ink(v.pixel(0, -L, -0.075 * L)));
  EXPECT_TRUE(v.ink(v.pixel(0, -0.075 * L, -L)));
}

// grid3d on the program's own screen: the label, the box, clipping on
// afterwards, and nothing outside screen window 2 touched.
TEST(Grid3d, DrawsTheLabelledBoxInScreenWindowTwoOnly) {
  testing_support::ProgramSession session("grid3d");
  Display& display = session.display();
  session.run("", [&](TopicContext& topic) {
    topic.screen.graphik();
    Graphics& g = display.graphics();
    // A mark beside window 2 that clearing it must keep, and a fill of
    // window 2 that it must remove.
    g.selectWindow(0);
    g.setColour(5);
    const WorldWindow w0 = g.world();
    g.fillRect(w0.x1, w0.y1, w0.x1 + (w0.x2 - w0.x1) * 0.1, w0.y1 + (w0.y2 - w0.y1) * 0.5);
    g.selectWindow(kSpaceScreen);
    g.setColour(9);
    // Fills window 2 with colour 9; after grid3d no pixel anywhere may keep it, so grid3d must
    // clear the whole window.
    g.fillRect(-1e9, -1e9, 1e9, 1e9);
    PlotTools tools(topic);
    SpaceView view(tools.window());
    // Clipping is turned off first, so the next check shows grid3d turns it on rather than leaving
    // it.
    tools.window().setcutflag(0);
    grid3d(topic, view, 5);
    EXPECT_TRUE(tools.window().cutflag());
    EXPECT_EQ(g.currentWindow(), kSpaceScreen);
    // The view's vertical range, and the horizontal one widened to one
    // scale in both directions (the pixels of 640x480 are square).
    const WorldWindow shown = spaceWindow(5);
    const WorldWindow world = g.world();
    EXPECT_EQ(world.y1, shown.y1);
    EXPECT_EQ(world.y2, shown.y2);
    EXPECT_LT(world.x1, shown.x1);
    EXPECT_NEAR(world.x1, -world.x2, 1e-12);
    EXPECT_NEAR((world.x2 - world.x1) / (g.pixelSize().width - 1),
                (world.y2 - world.y1) / (g.pixelSize().height - 1), 1e-12);
    // The box in the "S" colour: the tip of the y axis.
    const Point tip = schraegbild(0, 5, 0);
    EXPECT_EQ(g.colour(), topic.screen.farbe('S'));
    const WorldWindow w = g.world();
    const PixelSize size = g.pixelSize();
    const ScreenRect rect = g.screenRect();
    // The window's own mapping, done by hand: x grows right, and y is taken from the top edge
    // because screen rows grow down.
    const int x =
        rect.x + static_cast<int>(std::lround((tip.x - w.x1) / (w.x2 - w.x1) * (size.width - 1)));
    const int y =
        rect.y + static_cast<int>(std::lround((w.y2 - tip.y) / (w.y2 - w.y1) * (size.height - 1)));
    EXPECT_EQ(g.framebuffer().at(x, y), topic.screen.farbe('S'));
  });
  const Framebuffer& fb = display.graphics().framebuffer();
  // A pixel inside the colour-5 mark survives the clearing of window 2.
  EXPECT_EQ(fb.at(10, fb.height() / 2 + 20), 5);
  for (int y = 0; y < fb.height(); ++y)
    for (int x = 0; x < fb.width(); ++x) ASSERT_NE(fb.at(x, y), 9) << x << ", " << y;
  // Text row 4, columns 55 to 63, carry the scale label.
  EXPECT_EQ(testing_support::textRow(display.gridText(), 4).substr(55, 9), "1' = 1 LE");
}

// The coordinate cube alone, as a space topic shows it.
TEST(Grid3d, CubePicture) {
  testing_support::ProgramSession session("grid3d_picture");
  session.run("", [&](TopicContext& topic) {
    topic.screen.graphik();
    PlotTools tools(topic);
    SpaceView view(tools.window());
    grid3d(topic, view, 5);
  });
  RgbImage picture;
  // Renders the framebuffer through the display's palette into RGB and compares it with the stored
  // picture.
  renderFramebuffer(session.display().graphics().framebuffer(), session.display().palette(),
                    picture);
  testing_support::expectGoldenPicture(
      picture, std::string(KALMIRO_SOURCE_DIR) + "/tests/graphics/golden/space_cube.png");
}

TEST(Grid3d, AnImpossibleSizeOnlyClearsTheWindow) {
  // 1e308 fails validCubeSize, like the zero, negative and NaN sizes.
  for (double L : {0.0, -2.0, kNaN, 1e308}) {
    // A fresh session for each size, so the cube from grid3d(2) below is the only earlier drawing
    // to be cleared.
    testing_support::ProgramSession session("grid3d_bad");
    Display& display = session.display();
    session.run("", [&](TopicContext& topic) {
      topic.screen.graphik();
      PlotTools tools(topic);
      SpaceView view(tools.window());
      // A valid cube is drawn first, so the blank window shows that the bad size still clears it.
      grid3d(topic, view, 2);
      grid3d(topic, view, L);
      EXPECT_TRUE(tools.window().cutflag());
    });
    const Framebuffer& fb = display.graphics().framebuffer();
    Graphics& g = display.graphics();
    // Selects window 2 after the run to read its screen rectangle, every pixel of which must be
    // colour 0.
    g.selectWindow(kSpaceScreen);
    const ScreenRect rect = g.screenRect();
    for (int y = rect.y; y < rect.y + rect.height; ++y)
      for (int x = rect.x; x < rect.x + rect.width; ++x)
        ASSERT_EQ(fb.at(x, y), 0) << "L = " << L << " at " << x << ", " << y;
    // The label drawn by grid3d(2) is gone: row 4 is blank from column 35 on.
    EXPECT_EQ(testing_support::textRow(display.gridText(), 4).find_first_not_of(' ', 35),
              std::string::npos)
        << "L = " << L;
  }
}

}  // namespace
}  // namespace kalmiro
