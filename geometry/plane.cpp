#include "geometry/plane.h"

#include <cctype>
#include <cmath>

#include "data/messages.h"
#include "geometry/figure.h"
#include "platform/text_trim.h"

namespace kalmiro {

namespace {

// The slope of a vertical axis.
constexpr double kVerticalSlope = 1e100;

bool isOrigin(const Point& p) {
  return p.x == 0 && p.y == 0;
}

// The position of a selection text's one character (blanks removed, upper
// case) in `list`, counted from 0 with the leading blank of the list: 0 for
// an empty text, -1 for a character not in the list or more than one.
int listCode(std::string_view text, std::string_view list) {
  const std::string c = upperCase(trimmed(text));
  if (c.empty()) return 0;
  const size_t at = c.size() == 1 ? list.find(c.front(), 1) : std::string_view::npos;
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

// The axis of G and S: slope and intercept of the line through P(p1/p2)
// and Q(p3/p4).
struct Axis {
  double m;
  double b;
};

Axis axisOf(const MappingParameters& p) {
  double m = p[0] == p[2] ? kVerticalSlope : (p[1] - p[3]) / (p[0] - p[2]);
  if (!(std::fabs(m) <= kVerticalSlope)) m = std::signbit(m) ? -kVerticalSlope : kVerticalSlope;
  return {m, p[1] - m * p[0]};
}

// Orientation of c relative to the line a-b: 1 left, -1 right, 0 on it
// (within rounding of the products).
int orientation(const Point& a, const Point& b, const Point& c) {
  const double l = (b.x - a.x) * (c.y - a.y);
  const double r = (b.y - a.y) * (c.x - a.x);
  const double d = l - r;
  const double tolerance = 1e-12 * (std::fabs(l) + std::fabs(r));
  if (d > tolerance) return 1;
  if (d < -tolerance) return -1;
  return 0;
}

}  // namespace

int polygonLength(std::span<const Point> vertices) {
  int n = static_cast<int>(vertices.size());
  while (n > 0 && isOrigin(vertices[n - 1])) --n;
  return n;
}

PolygonMeasures quer(std::span<const Point> vertices) {
  PolygonMeasures result;
  const size_t n = vertices.size();
  if (n == 0) return result;
  double area = 0, terms = 0, mx = 0, my = 0, sx = 0, sy = 0;
  for (size_t i = 0; i < n; ++i) {
    const Point& a = vertices[i];
    const Point& b = vertices[(i + 1) % n];
    const double c = (a.x * b.y - b.x * a.y) / 2;
    area += c;
    terms += std::fabs(c);
    result.perimeter += std::hypot(a.x - b.x, a.y - b.y);
    sx += a.x;
    sy += a.y;
    mx += c * (a.x + b.x) / 3;
    my += c * (a.y + b.y) / 3;
  }
  const double count = static_cast<double>(n);
  // Centroids on an axis show 0, not the rounding residue of the sums; the
  // area centroid's noise grows as the edge terms cancel in the area.
  const double size = figureSize(vertices);
  result.vertexMean = {zeroBelowNoise(sx / count, size), zeroBelowNoise(sy / count, size)};
  const bool zero = std::fabs(area) <= 1e-12 * terms;
  result.twiceArea = zero ? 0 : 2 * area;
  if (!zero) {
    const double cancellation = terms / std::fabs(area);
    result.areaCentroid = Point{zeroBelowNoise(mx / area, size, cancellation),
                                zeroBelowNoise(my / area, size, cancellation)};
  }
  const bool finite =
      std::isfinite(area) && std::isfinite(terms) && std::isfinite(result.perimeter) &&
      std::isfinite(result.vertexMean.x) && std::isfinite(result.vertexMean.y) &&
      (!result.areaCentroid ||
       (std::isfinite(result.areaCentroid->x) && std::isfinite(result.areaCentroid->y)));
  if (!finite) raiseMessage(Msg::kOverflow);
  return result;
}

bool selfIntersecting(std::span<const Point> vertices) {
  const size_t n = vertices.size();
  if (n < 4) return false;
  for (size_t i = 0; i < n; ++i) {
    const Point& a = vertices[i];
    const Point& b = vertices[(i + 1) % n];
    // Edges i and j share a vertex when they are neighbours.
    for (size_t j = i + 2; j < n; ++j) {
      if (i == 0 && j == n - 1) continue;
      const Point& c = vertices[j];
      const Point& d = vertices[(j + 1) % n];
      const int o1 = orientation(a, b, c), o2 = orientation(a, b, d);
      const int o3 = orientation(c, d, a), o4 = orientation(c, d, b);
      if (o1 * o2 < 0 && o3 * o4 < 0) return true;
    }
  }
  return false;
}

int codeIndex(std::string_view text) {
  const int at = listCode(text, kMappingCodes);
  return at > 0 ? at + 1 : 0;
}

int imageStyle(std::string_view text) {
  return listCode(text, " 1234");
}

int imageColour(std::string_view text) {
  return listCode(text, " RGBS");
}

Point abbild(Point point, char code, const MappingParameters& p) {
  const double x = point.x, y = point.y;
  switch (std::toupper(static_cast<unsigned char>(code))) {
    case 'V':
      return {x + p[0], y + p[1]};
    case 'G': {
      const Axis axis = axisOf(p);
      const double m = axis.m, q = m * m + 1;
      return {2 * (x + m * (y - axis.b)) / q - x, 2 * (m * (x + m * y) + axis.b) / q - y};
    }
    case 'P':
      return {2 * p[0] - x, 2 * p[1] - y};
    case 'D': {
      const double c = cosDegrees(p[2]), s = sinDegrees(p[2]);
      return {c * (x - p[0]) - s * (y - p[1]) + p[0], s * (x - p[0]) + c * (y - p[1]) + p[1]};
    }
    case 'Z':
      return {p[2] * (x - p[0]) + p[0], p[2] * (y - p[1]) + p[1]};
    case 'S': {
      const double cosine = cosDegrees(p[4]);
      if (cosine == 0) return point;
      const Axis axis = axisOf(p);
      const double t =
          (axis.m * x - y + axis.b) * (sinDegrees(p[4]) / cosine) / (axis.m * axis.m + 1);
      const Point image{x + t, y + axis.m * t};
      if (!std::isfinite(image.x) || !std::isfinite(image.y)) return point;
      return image;
    }
    default:
      return point;
  }
}

bool degenerateMapping(char code, const MappingParameters& p) {
  switch (std::toupper(static_cast<unsigned char>(code))) {
    case 'Z':
      return p[2] == 0;
    case 'S':
      return cosDegrees(p[4]) == 0;
    default:
      return false;
  }
}

Spherical kart2pol(double x, double y, double z) {
  Spherical s;
  const double rho = std::hypot(x, y);
  s.r = std::hypot(rho, z);
  if (x != 0 || y != 0) {
    const double phi = std::atan2(y, x) / kDegree;
    s.phi = std::fmod(phi + 360, 360.0);
  }
  // atan2 of a negative zero z would give 180 at the origin.
  if (rho != 0 || z != 0) s.theta = std::atan2(rho, z) / kDegree;
  return s;
}

Cartesian fromCylindrical(double rho, double phiDegrees, double z) {
  return {rho * cosDegrees(phiDegrees), rho * sinDegrees(phiDegrees), z};
}

// The cylinder radius and height of the point, then its cylindrical form.
Cartesian fromSpherical(double r, double phiDegrees, double thetaDegrees) {
  return fromCylindrical(r * sinDegrees(thetaDegrees), phiDegrees, r * cosDegrees(thetaDegrees));
}

}  // namespace kalmiro
