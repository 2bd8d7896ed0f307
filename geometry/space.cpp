// Analytic geometry in space: planes, spheres and lines, their intersections
// and the texts of column vectors and fractions on the result pages.

#include "geometry/space.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>

#include "data/messages.h"
#include "geometry/figure.h"
#include "numbers/decimal_digits.h"
#include "numbers/wide_integer.h"
#include "platform/checked_math.h"
#include "platform/error.h"
#include "platform/rounding.h"
#include "platform/text_trim.h"

namespace kalmiro {

namespace {

Vec3 operator+(const Vec3& a, const Vec3& b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z};
}
Vec3 operator-(const Vec3& a, const Vec3& b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
Vec3 operator*(double k, const Vec3& a) {
  return {k * a.x, k * a.y, k * a.z};
}

double largestComponent(const Vec3& v) {
  return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
}

bool isZero(const Vec3& v) {
  return v.x == 0 && v.y == 0 && v.z == 0;
}

bool finite(std::initializer_list<double> values) {
  return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}
bool finite(const Vec3& v) {
  return finite({v.x, v.y, v.z});
}

// Runs a solver so that an overflow anywhere in it (the linear-algebra
// routines raise the platform's overflow) reaches the topic as the message
// of the list.
template <typename Solve>
auto overflowAsMessage(Solve solve) {
  try {
    return solve();
  } catch (const Error& e) {
    if (e.number() == Error::kOverflow) raiseMessage(Msg::kOverflow);
    throw;
  }
}

void requireFinite(bool ok) {
  if (!ok) raiseMessage(Msg::kOverflow);
}

// The integer direction of v by `norm`. A vector whose components all round
// to 0 at 8 decimals still has a direction: it is taken from v scaled to a
// largest component of 1, so a non-zero v never gives the zero vector.
Vec3 direction(Vec3 v) {
  Vec3 n = v;
  norm(n.x, n.y, n.z);
  if (isZero(n) && !isZero(v)) {
    n = (1 / largestComponent(v)) * v;
    norm(n.x, n.y, n.z);
  }
  return n;
}

// The exponent of the power of two that scales v (not 0) to a largest
// component in [1, 2): exact, so only the magnitude changes.
int scaleExponent(const Vec3& v) {
  return std::ilogb(largestComponent(v));
}

Vec3 scaledByPowerOfTwo(const Vec3& v, int k) {
  return {std::ldexp(v.x, k), std::ldexp(v.y, k), std::ldexp(v.z, k)};
}

// The distance from the origin of the line through p with direction w
// (w not 0): |p - (p . w0) w0| with the unit vector w0, which neither
// overflows nor underflows in |w|^2.
double lineDistance(const Vec3& p, const Vec3& w) {
  const double s = largestComponent(w);
  Vec3 unit = (1 / s) * w;
  unit = (1 / length(unit)) * unit;
  return length(p - dot(p, unit) * unit);
}

// The power of ten 10^k (k <= 8) that makes every value a whole number
// below `limit` (at most 2^53), found when the values are decimals as typed
// (8.8 is 88 / 10 rounded, and 88 / 10 gives 8.8 back); none when no such
// power exists. Whole numbers multiply and add exactly, so results built
// from them carry no rounding noise. Eight places at most, the places to
// which directions are rounded, so that the verdicts on directions stay
// the same.
std::optional<double> decimalScale(std::initializer_list<double> values,
                                   double limit = kExactWhole) {
  double scale = 1;
  for (int k = 0; k <= 8; ++k, scale *= 10) {
    const bool whole = std::all_of(values.begin(), values.end(), [&](double v) {
      const double m = std::round(v * scale);
      return std::fabs(m) < limit && m / scale == v;
    });
    if (whole) return scale;
  }
  return std::nullopt;
}

// The primitive whole-number direction of whole-number components (first
// non-zero component positive), exact in 128-bit integers; none when the
// result is not below 2^53.
std::optional<Vec3> primitiveDirection(Wide x, Wide y, Wide z) {
  const Wide g = wideGcd(wideGcd(x, y), z);
  if (g == 0) return Vec3{0, 0, 0};
  x /= g, y /= g, z /= g;
  if (x < 0 || (x == 0 && (y < 0 || (y == 0 && z < 0)))) x = -x, y = -y, z = -z;
  constexpr Wide kLimit = static_cast<Wide>(1) << 53;
  for (Wide c : {x, y, z})
    if (wideAbs(c) >= kLimit) return std::nullopt;
  return Vec3{static_cast<double>(x), static_cast<double>(y), static_cast<double>(z)};
}

// A whole-number double below 2^53 as an integer.
Wide wholeInteger(double v) {
  return static_cast<Wide>(static_cast<long long>(v));
}

// The plane through three points with whole-number coordinates below 2^53,
// exactly: primitive directions u, v and normal n, and d = A . n over
// `scale`. None when a direction does not stay below 2^53.
std::optional<PlaneEquation> wholePlane(const Vec3& a, const Vec3& b, const Vec3& c, double scale) {
  const Wide ax = wholeInteger(a.x), ay = wholeInteger(a.y), az = wholeInteger(a.z);
  const std::optional<Vec3> u =
      primitiveDirection(wholeInteger(b.x) - ax, wholeInteger(b.y) - ay, wholeInteger(b.z) - az);
  const std::optional<Vec3> v =
      primitiveDirection(wholeInteger(c.x) - ax, wholeInteger(c.y) - ay, wholeInteger(c.z) - az);
  if (!u || !v) return std::nullopt;
  const Wide ux = wholeInteger(u->x), uy = wholeInteger(u->y), uz = wholeInteger(u->z);
  const Wide vx = wholeInteger(v->x), vy = wholeInteger(v->y), vz = wholeInteger(v->z);
  const std::optional<Vec3> n =
      primitiveDirection(uy * vz - uz * vy, uz * vx - ux * vz, ux * vy - uy * vx);
  if (!n) return std::nullopt;
  PlaneEquation e;
  e.u = *u;
  e.v = *v;
  e.n = *n;
  const Wide d = ax * wholeInteger(n->x) + ay * wholeInteger(n->y) + az * wholeInteger(n->z);
  e.d = static_cast<double>(d) / scale + 0.0;
  return e;
}

// v times a scale from decimalScale, as the whole numbers it stands for.
double wholeScaled(double v, double scale) {
  return scale == 1 ? v : std::round(v * scale);
}
Vec3 wholeScaled(const Vec3& v, double scale) {
  return {wholeScaled(v.x, scale), wholeScaled(v.y, scale), wholeScaled(v.z, scale)};
}

// v with each component within rounding noise of 0 for a figure of size
// `size` set to 0 (zeroBelowNoise): a centre on an axis or in a coordinate
// plane shows 0 there, not 1e-17.
Vec3 withoutNoise(const Vec3& v, double size) {
  return {zeroBelowNoise(v.x, size) + 0.0, zeroBelowNoise(v.y, size) + 0.0,
          zeroBelowNoise(v.z, size) + 0.0};
}

}  // namespace

ColumnTexts vecform(double x, double y, double z) {
  ColumnTexts texts{"", numberText(x), numberText(y), numberText(z)};
  const size_t w = std::max({texts.x.size(), texts.y.size(), texts.z.size()});
  for (std::string* t : {&texts.x, &texts.y, &texts.z}) t->insert(0, w - t->size(), ' ');
  texts.blank.assign(w, ' ');
  return texts;
}

PlaneEquation eGlei(const std::array<Vec3, 3>& points) {
  return overflowAsMessage([&] {
    // Typed decimals are exact rationals: the points scaled to whole
    // numbers give the directions and d = A . n without rounding noise
    // (d = -2946.2, not -2946.19999999999).
    const std::optional<double> decimals =
        decimalScale({points[0].x, points[0].y, points[0].z, points[1].x, points[1].y, points[1].z,
                      points[2].x, points[2].y, points[2].z});
    const double scale = decimals.value_or(1);
    const Vec3 a = wholeScaled(points[0], scale), b = wholeScaled(points[1], scale),
               c = wholeScaled(points[2], scale);
    if (decimals)
      if (const std::optional<PlaneEquation> exact = wholePlane(a, b, c, scale)) return *exact;
    PlaneEquation e;
    e.u = b - a;
    e.v = c - a;
    requireFinite(finite(e.u) && finite(e.v));
    norm(e.u.x, e.u.y, e.u.z);
    norm(e.v.x, e.v.y, e.v.z);
    e.n = cross(e.u, e.v);
    norm(e.n.x, e.n.y, e.n.z);
    e.d = dot(a, e.n) / scale + 0.0;
    return e;
  });
}

PlaneThroughPoints ebene(const std::array<Vec3, 3>& points) {
  return overflowAsMessage([&] {
    PlaneThroughPoints result;
    result.plane = eGlei(points);
    const Vec3& n = result.plane.n;
    if (isZero(n)) raiseMessage(Msg::kCollinearPoints);
    const double d = result.plane.d;
    result.delta = checked(std::fabs(d) / length(n));
    result.L = bereich(4 * result.delta);
    const double components[] = {n.x, n.y, n.z};
    for (int i = 0; i < 3; ++i) {
      if (components[i] == 0) continue;
      const double at = d / components[i] + 0.0;
      TracePoint t{static_cast<char>('x' + i), {}, std::fabs(at) <= result.L};
      (i == 0 ? t.point.x : i == 1 ? t.point.y : t.point.z) = at;
      result.traces.push_back(t);
    }
    return result;
  });
}

SphereThroughPoints kugel(const std::array<Vec3, 4>& points) {
  return overflowAsMessage([&] {
    const Vec3& a = points[0];
    Matrix system(3, 4);
    for (int i = 1; i <= 3; ++i) {
      const Vec3& q = points[static_cast<size_t>(i)];
      system(i, 1) = 2 * (a.x - q.x);
      system(i, 2) = 2 * (a.y - q.y);
      system(i, 3) = 2 * (a.z - q.z);
      system(i, 4) = dot(a, a) - dot(q, q);
    }
    const SystemSolution solution = lgs(system);
    if (solution.flag != SystemFlag::kUnique) raiseMessage(Msg::kCoplanarPoints);
    SphereThroughPoints sphere;
    double size = 0;
    for (const Vec3& p : points) size = std::max(size, largestComponent(p));
    sphere.centre = withoutNoise({solution.x[0], solution.x[1], solution.x[2]}, size);
    const Vec3 radius = sphere.centre - a;
    sphere.r2 = dot(radius, radius);
    sphere.r = std::sqrt(sphere.r2);
    const double extent = largestComponent(sphere.centre) + sphere.r;
    requireFinite(finite({sphere.r2, extent}));
    sphere.L = bereich(extent);
    return sphere;
  });
}

LineIntersection xg(const Vec3& a, const Vec3& u, const Vec3& b, const Vec3& v) {
  return overflowAsMessage([&] {
    requireFinite(finite(a) && finite(u) && finite(b) && finite(v));
    if (isZero(u)) raiseMessage(Msg::kIndeterminateLineG);
    if (isZero(v)) raiseMessage(Msg::kIndeterminateLineH);

    const double k = length(u) / length(v);
    if (k * v.x == u.x && k * v.y == u.y && k * v.z == u.z) raiseMessage(Msg::kParallelLines);

    // (a - b) . (u x v) in a fixed order of terms, so that integer inputs
    // give an exact 0 for coplanar lines.
    const Vec3 ab = a - b;
    const double t = u.x * v.y * ab.z + v.x * ab.y * u.z + ab.x * u.y * v.z - u.z * v.y * ab.x -
                     v.z * ab.y * u.x - ab.z * u.y * v.x;
    requireFinite(finite({t, ab.x, ab.y, ab.z}));
    if (roundPlaces(t, 13) != 0) raiseMessage(Msg::kSkewLines);

    // The two-by-two determinants from directions scaled by powers of two:
    // exact, so a determinant is 0 exactly when the unscaled one is, and
    // tiny or huge directions neither underflow nor overflow in them.
    const int eu = scaleExponent(u), ev = scaleExponent(v);
    const Vec3 us = scaledByPowerOfTwo(u, -eu), vs = scaledByPowerOfTwo(v, -ev);
    const double d1 = us.y * vs.x - us.x * vs.y;
    const double d2 = us.y * vs.z - us.z * vs.y;
    const double d3 = us.z * vs.x - us.x * vs.z;
    const Vec3 delta = b - a;
    double r, s;
    if (d3 != 0) {
      r = (vs.x * delta.z - vs.z * delta.x) / d3;
      s = (us.x * delta.z - us.z * delta.x) / d3;
    } else if (d2 != 0) {
      r = (vs.z * delta.y - vs.y * delta.z) / d2;
      s = (us.z * delta.y - us.y * delta.z) / d2;
    } else if (d1 != 0) {
      r = (vs.x * delta.y - vs.y * delta.x) / d1;
      s = (us.x * delta.y - us.y * delta.x) / d1;
    } else {
      raiseMessage(Msg::kParallelLines);
    }
    // Back to the parameters of the unscaled directions.
    r = std::ldexp(r, -eu);
    s = std::ldexp(s, -ev);
    requireFinite(finite({r, s}));
    if (roundPlaces(r, 13) == 0) r = 0;
    if (roundPlaces(s, 13) == 0) s = 0;

    LineIntersection result;
    result.point = withoutNoise(a + r * u, std::max({largestComponent(a), largestComponent(b),
                                                     largestComponent(a + r * u)}));
    result.r = r;
    result.s = s;
    result.angle = angleDegrees(u, v);
    result.distanceG = lineDistance(a, u);
    result.distanceH = lineDistance(b, v);
    requireFinite(finite(result.point) && finite({result.distanceG, result.distanceH}));
    return result;
  });
}

std::string fractionText(double p, double q) {
  return overflowAsMessage([&] {
    requireFinite(std::isfinite(p / q));
    if (p == 0) return std::string("0");
    double g = ggt(p, q);
    // A denominator below 1/2 rounds to 0, and the gcd is then the rounded
    // numerator; dividing by it must not lose the denominator.
    if (q / g == 0) g = 1;
    double numerator = p / g, denominator = q / g;
    if (denominator < 0) numerator = -numerator, denominator = -denominator;
    requireFinite(finite({numerator, denominator}));
    std::string text = numberText(numerator + 0.0);
    if (denominator != 1) text += "/" + numberText(denominator);
    return text;
  });
}

PlaneIntersection xe(const SpacePlane& e1, const SpacePlane& e2) {
  return overflowAsMessage([&] {
    requireFinite(finite({e1.a, e1.b, e1.c, e1.d, e2.a, e2.b, e2.c, e2.d}));
    // A plane whose normal is so small or so large that the products of two
    // coefficients would underflow or overflow is scaled by a power of two
    // (the same plane); others keep their coefficients, and so their texts.
    auto scaled = [](SpacePlane e) {
      const Vec3 n{e.a, e.b, e.c};
      const double largest = largestComponent(n);
      if (largest != 0 && (largest < 0x1p-300 || largest > 0x1p300)) {
        const int k = -scaleExponent(n);
        e = {std::ldexp(e.a, k), std::ldexp(e.b, k), std::ldexp(e.c, k), std::ldexp(e.d, k)};
      }
      // Decimal coefficients become whole ones (the same plane), so that the
      // point's fractions are exact: 1/100, not 0.0099999999999999. Below
      // 2^26 the products of two and their differences stay exact.
      const double whole = decimalScale({e.a, e.b, e.c, e.d}, 0x1p26).value_or(1);
      return SpacePlane{wholeScaled(e.a, whole), wholeScaled(e.b, whole), wholeScaled(e.c, whole),
                        wholeScaled(e.d, whole)};
    };
    const SpacePlane p1 = scaled(e1), p2 = scaled(e2);
    const auto [a1, b1, c1, d1] = p1;
    const auto [a2, b2, c2, d2] = p2;
    const Vec3 w{b1 * c2 - c1 * b2, c1 * a2 - a1 * c2, a1 * b2 - b1 * a2};
    requireFinite(finite(w));
    std::array<double, 3> p{};
    double q;
    if (w.x != 0) {
      p = {0, c2 * d1 - c1 * d2, b1 * d2 - b2 * d1};
      q = w.x;
    } else if (w.y != 0) {
      p = {c1 * d2 - c2 * d1, 0, a2 * d1 - a1 * d2};
      q = w.y;
    } else if (w.z != 0) {
      p = {b2 * d1 - b1 * d2, a1 * d2 - a2 * d1, 0};
      q = w.z;
    } else {
      raiseMessage(Msg::kParallelPlanes);
    }
    if (q < 0) {
      for (double& pi : p) pi = -pi;
      q = -q;
    }
    requireFinite(finite({p[0], p[1], p[2]}));

    PlaneIntersection result;
    double coordinates[3];
    size_t width = 0;
    for (size_t i = 0; i < 3; ++i) {
      coordinates[i] = p[i] / q + 0.0;
      result.pointTexts[i] = fractionText(p[i], q);
      width = std::max(width, result.pointTexts[i].size());
    }
    for (std::string& t : result.pointTexts) t = centred(t, width);
    result.pointBlank.assign(width, ' ');
    result.point = {coordinates[0], coordinates[1], coordinates[2]};

    result.direction = direction(w);
    result.distance = lineDistance(result.point, result.direction);
    const Vec3 n1{a1, b1, c1}, n2{a2, b2, c2};
    result.angle = angleDegrees(n1, n2);
    const double reach = std::max(std::fabs(d1) / length(n1), std::fabs(d2) / length(n2));
    requireFinite(finite(result.point) && finite({result.distance, reach}));
    result.L = bereich(4 * reach);
    return result;
  });
}

SphereIntersection xk(const Sphere& s1, const Sphere& s2) {
  return overflowAsMessage([&] {
    requireFinite(finite(s1.centre) && finite(s2.centre) && finite({s1.r, s2.r}));
    // A radius is a length: a negative entry stands for its magnitude.
    Sphere first{s1.centre, std::fabs(s1.r)}, second{s2.centre, std::fabs(s2.r)};
    SphereIntersection result;
    result.k1 = second.r > first.r ? second : first;
    result.k2 = second.r > first.r ? first : second;
    const Vec3 m1 = result.k1.centre, m2 = result.k2.centre;
    const double r1 = result.k1.r, r2 = result.k2.r;
    const Vec3 between = m2 - m1;
    requireFinite(finite(between));
    const double d = length(between);
    if (d == 0 && r1 == r2) raiseMessage(Msg::kIdenticalSpheres);
    if (d == 0 || r1 - r2 > d || d > r1 + r2) raiseMessage(Msg::kNonIntersectingSpheres);

    // The distance of the circle's plane from M1, from the two right
    // triangles M1 C P and M2 C P; written as (r1 - r2)(r1 + r2) so that the
    // squares of large radii do not overflow before they cancel.
    // Touching spheres (from outside or inside) meet in one point at r1 from
    // M1: radius 0 exactly, where the formula would leave a rounding residue
    // of either sign.
    const bool touching = d == r1 + r2 || r1 - r2 == d;
    const double a = touching ? r1 : ((r1 - r2) * (r1 + r2) / d + d) / 2;
    result.centre = withoutNoise(m1 + (a / d) * between,
                                 std::max(largestComponent(m1) + r1, largestComponent(m2) + r2));
    result.rho = touching ? 0 : std::sqrt(std::max(0.0, (r1 - a) * (r1 + a)));
    result.normal = direction(between);
    result.e = dot(result.normal, result.centre) + 0.0;
    const double extent = std::max(largestComponent(m1) + r1, largestComponent(m2) + r2);
    requireFinite(finite(result.centre) && finite({result.rho, extent}));
    result.L = bereich(extent);
    return result;
  });
}

std::optional<PlaneSphereIntersection> xek(const SpacePlane& plane, const Sphere& sphere) {
  return overflowAsMessage([&]() -> std::optional<PlaneSphereIntersection> {
    const Vec3 n0{plane.a, plane.b, plane.c};
    const Vec3& m = sphere.centre;
    requireFinite(finite(n0) && finite(m) && finite({plane.d, sphere.r}));
    if (isZero(n0)) return std::nullopt;
    // The same plane with its normal scaled by a power of two to a largest
    // component in [1, 2): N neither underflows to 0 for tiny coefficients
    // nor overflows for huge ones, and the circle does not change.
    const int k = -scaleExponent(n0);
    const Vec3 n = scaledByPowerOfTwo(n0, k);
    const double d = std::ldexp(plane.d, k);
    const double nn = dot(n, n);
    const double e = d - n.x * m.x - n.y * m.y - n.z * m.z;
    const double h2 = e * e / nn;
    const double r = std::fabs(sphere.r);
    const double r2 = r * r;
    requireFinite(finite({e, h2, r2}));
    if (h2 > r2) raiseMessage(Msg::kNonIntersectingPlaneSphere);

    PlaneSphereIntersection result;
    result.centre = withoutNoise(m + (e / nn) * n, largestComponent(m) + r);
    // A tangent plane gives h^2 = r^2 up to rounding: radius 0.
    result.rho = std::sqrt(std::max(0.0, r2 - h2));
    result.r2 = r2;
    const double extent = largestComponent(m) + r;
    requireFinite(finite(result.centre) && finite({result.rho, extent}));
    result.L = bereich(extent);
    return result;
  });
}

}  // namespace kalmiro
