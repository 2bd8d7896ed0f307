#include "graphics/space_view.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "graphics/screen_shape.h"
#include "numbers/degrees.h"
#include "platform/rounding.h"

namespace kalmiro {

namespace {

// The projection's factors: how far one unit of x moves a point left and
// down on the drawing plane.
constexpr double kXLeft = 0.36;
constexpr double kXDown = 0.53;

// The circle's step in degrees: 121 points from 0 to 360.
constexpr int kCircleStep = 3;

bool finite(const Point3& p) {
  return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

double& coordinate(Point3& p, int axis) {
  return axis == 0 ? p.x : axis == 1 ? p.y : p.z;
}
double coordinate(const Point3& p, int axis) {
  return axis == 0 ? p.x : axis == 1 ? p.y : p.z;
}

// A point on the cube: each coordinate within L after rounding the excess.
bool onCube(const Point3& p, double L) {
  for (int axis = 0; axis < 3; ++axis)
    if (!(roundPlaces(std::abs(coordinate(p, axis)) - L, 8) <= 0)) return false;
  return true;
}

// The same end found twice (at an edge or corner where two faces meet).
bool samePoint(const Point3& a, const Point3& b) {
  for (int axis = 0; axis < 3; ++axis)
    if (roundPlaces(coordinate(a, axis) - coordinate(b, axis), 8) != 0) return false;
  return true;
}

}  // namespace

bool validCubeSize(double L) {
  // The window spans 3.8 L; it must stay finite and wider than nothing.
  return std::isfinite(4 * L) && L >= std::numeric_limits<double>::min();
}

Point schraegbild(double x, double y, double z) {
  return {y - kXLeft * x, z - kXDown * x};
}

WorldWindow spaceWindow(double L) {
  return {-1.5 * L, 1.5 * L, -1.8 * L, 2 * L};
}

std::optional<Segment3> lineInCube(const Point3& p, const Point3& d, double L) {
  if (!validCubeSize(L) || !finite(p) || !finite(d)) return std::nullopt;
  Point3 ends[2];
  int found = 0;
  for (int axis = 0; axis < 3 && found < 2; ++axis) {
    const double dc = coordinate(d, axis);
    if (dc == 0) continue;
    for (double face : {L, -L}) {
      if (found == 2) break;
      const double t = (face - coordinate(p, axis)) / dc;
      Point3 q{p.x + t * d.x, p.y + t * d.y, p.z + t * d.z};
      // On the face exactly, however far p lies from it.
      coordinate(q, axis) = face;
      if (!finite(q) || !onCube(q, L)) continue;
      if (found == 1 && samePoint(ends[0], q)) continue;
      ends[found++] = q;
    }
  }
  if (found < 2) return std::nullopt;
  return Segment3{ends[0], ends[1]};
}

std::vector<std::vector<Point3>> planeSection(double a, double b, double c, double d, double L) {
  std::vector<std::vector<Point3>> faces;
  if (!validCubeSize(L) || !std::isfinite(a) || !std::isfinite(b) || !std::isfinite(c) ||
      !std::isfinite(d))
    return faces;
  const std::array<double, 3> coefficient{a, b, c};
  // Signed axis numbers: -3 is the face z = -L, 1 the face x = L.
  constexpr int kOrder[6] = {-3, -2, -1, 1, 2, 3};
  faces.reserve(6);
  for (int face : kOrder) {
    std::vector<Point3>& polyline = faces.emplace_back();
    const int i = std::abs(face) - 1;
    for (int edge : kOrder) {
      const int j = std::abs(edge) - 1;
      if (j == i) continue;
      const int k = 3 - i - j;
      if (coefficient[k] == 0) continue;
      Point3 q;
      coordinate(q, i) = face < 0 ? -L : L;
      coordinate(q, j) = edge < 0 ? -L : L;
      const double solved =
          (d - coefficient[i] * coordinate(q, i) - coefficient[j] * coordinate(q, j)) /
          coefficient[k];
      if (!(-L <= solved && solved <= L)) continue;
      coordinate(q, k) = solved;
      polyline.push_back(q);
    }
  }
  return faces;
}

std::vector<Point3> circlePoints(const Point3& m, double r, const Point3& n) {
  std::vector<Point3> points;
  if (!finite(m) || !std::isfinite(r) || !finite(n) || (n.y == 0 && n.z == 0)) return points;
  if (r == 0) {
    points.push_back(m);
    return points;
  }
  // The normal scaled to its largest component and each in-plane vector
  // multiplied by |n_z| (or |n_y|): the same directions, but no quotient
  // that overflows when that component is tiny.
  const double scale = std::max({std::abs(n.x), std::abs(n.y), std::abs(n.z)});
  const Point3 unit{n.x / scale, n.y / scale, n.z / scale};
  points.reserve(360 / kCircleStep + 1);
  for (int degrees = 0; degrees <= 360; degrees += kCircleStep) {
    const double phi = degrees * kDegree;
    const double cosPhi = std::cos(phi), sinPhi = std::sin(phi);
    Point3 u;
    if (unit.z != 0) {
      const double w = std::abs(unit.z);
      u = {w * cosPhi, w * sinPhi,
           -std::copysign(1.0, unit.z) * (unit.x * cosPhi + unit.y * sinPhi)};
    } else {
      const double w = std::abs(unit.y);
      u = {w * cosPhi, -std::copysign(1.0, unit.y) * (unit.x * cosPhi + unit.z * sinPhi),
           w * sinPhi};
    }
    const double f = r / std::sqrt(u.x * u.x + u.y * u.y + u.z * u.z);
    const Point3 q{m.x + f * u.x, m.y + f * u.y, m.z + f * u.z};
    if (finite(q)) points.push_back(q);
  }
  return points;
}

void SpaceView::setWindow(double L) {
  if (!validCubeSize(L)) return;
  Graphics& graphics = window_.graphics();
  const WorldWindow view = spaceWindow(L);
  const WorldWindow w = evenWindow(view.x1, view.x2, view.y1, view.y2, graphics.pixelSize(),
                                   pixelAspect(graphics.screenSize()));
  graphics.setWorld(w.x1, w.x2, w.y1, w.y2);
}

void SpaceView::plot3d(double x, double y, double z) {
  draw3d(x, y, z);
  endPolyline();
}

void SpaceView::draw3d(double x, double y, double z) {
  polyline_.push_back(schraegbild(x, y, z));
}

void SpaceView::endPolyline() {
  if (polyline_.empty()) return;
  window_.graphics().polyline(polyline_);
  polyline_.clear();
}

void SpaceView::line3d(double x1, double y1, double z1, double x2, double y2, double z2,
                       int style) {
  const Point a = schraegbild(x1, y1, z1), b = schraegbild(x2, y2, z2);
  window_.plotline(a.x, a.y, b.x, b.y, style, scaling::kNormal);
}

void SpaceView::text3d(double x, double y, double z, std::string_view text) {
  const Point p = schraegbild(x, y, z);
  window_.graphics().text(p.x, p.y, text, HJust::Centre, VJust::Centre);
}

void SpaceView::box(double L) {
  if (!validCubeSize(L)) return;
  ClippingOff clipping(window_);
  const double e = 0.075 * L;

  // Axes with their arrowheads and labels.
  line3d(-L, 0, 0, L, 0, 0, 1);
  line3d(L - e, 0, e, L, 0, 0, 1);
  line3d(L, 0, 0, L - e, 0, -e, 1);
  text3d(L + e, 0, -e, "x");
  line3d(0, -L, 0, 0, L, 0, 1);
  line3d(0, L - e, e, 0, L, 0, 1);
  line3d(0, L, 0, 0, L - e, -e, 1);
  text3d(0, L, -e, "y");
  line3d(0, 0, -L, 0, 0, L, 1);
  line3d(0, -e, L - e, 0, 0, L, 1);
  line3d(0, 0, L, 0, e, L - e, 1);
  text3d(0, -e, L, "z");

  // Ticks every L/5 from -L to 0.8 L.
  for (int k = -5; k <= 4; ++k) {
    const double t = L * k / 5;
    line3d(t, 0, 0, t, 0, -e, 1);
    line3d(0, t, 0, 0, t, -e, 1);
    line3d(0, 0, t, 0, -e, t, 1);
  }

  // The twelve edges: each joins two corners that differ in one axis. The
  // three from the hidden corner (-L, -L, -L) are dotted.
  for (int axis = 0; axis < 3; ++axis)
    for (double s : {-L, L})
      for (double t : {-L, L}) {
        Point3 from, to;
        const int j = (axis + 1) % 3, k = (axis + 2) % 3;
        coordinate(from, axis) = -L;
        coordinate(to, axis) = L;
        coordinate(from, j) = coordinate(to, j) = s;
        coordinate(from, k) = coordinate(to, k) = t;
        const int style = s < 0 && t < 0 ? 3 : 2;
        line3d(from.x, from.y, from.z, to.x, to.y, to.z, style);
      }
}

void SpaceView::gerade3d(double x0, double y0, double z0, double dx, double dy, double dz, double L,
                         int style) {
  const std::optional<Segment3> segment = lineInCube({x0, y0, z0}, {dx, dy, dz}, L);
  if (!segment) return;
  ClippingOff clipping(window_);
  line3d(segment->a.x, segment->a.y, segment->a.z, segment->b.x, segment->b.y, segment->b.z, style);
}

void SpaceView::ebene3d(double a, double b, double c, double d, double L) {
  for (const std::vector<Point3>& face : planeSection(a, b, c, d, L)) {
    for (const Point3& p : face) draw3d(p.x, p.y, p.z);
    endPolyline();
  }
}

void SpaceView::kreis3d(double mx, double my, double mz, double r, double nx, double ny,
                        double nz) {
  const Point3 m{mx, my, mz}, n{nx, ny, nz};
  if (!finite(m) || !std::isfinite(r) || !finite(n) || (nx == 0 && ny == 0 && nz == 0)) return;
  r = std::abs(r);
  if (r == 0) {
    plot3d(mx, my, mz);
    return;
  }
  if (ny == 0 && nz == 0) {
    const Point p = schraegbild(mx, my, mz);
    window_.graphics().ellipseInRect(p.x - r, p.y - r, p.x + r, p.y + r, false);
    return;
  }
  // One closed line through the points: dots alone leave gaps on a large
  // circle and vanish over other lines.
  for (const Point3& q : circlePoints(m, r, n)) draw3d(q.x, q.y, q.z);
  endPolyline();
}

void SpaceView::marker(double x, double y, double z, int style) {
  const Point p = schraegbild(x, y, z);
  window_.plotpoint(p.x, p.y, style, scaling::kNormal, window_.graphics().colour());
}

}  // namespace kalmiro
