#pragma once

// Analytic geometry in space: the plane through three points, the sphere
// through four, and the intersections of two lines, two planes, two spheres
// and a plane with a sphere, with the texts of their result pages that are
// built from numbers (column vectors, reduced fractions). Angles are in
// degrees.
//
// Degenerate inputs raise the message error of the case (Msg::kCollinearPoints,
// kCoplanarPoints, kIndeterminateLineG/H, kParallelLines, kSkewLines,
// kParallelPlanes, kNonIntersectingSpheres, kIdenticalSpheres,
// kNonIntersectingPlaneSphere); results that are not finite raise
// Msg::kOverflow. No result holds an infinity or a NaN.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "linalg/linalg.h"

namespace kalmiro {

// vecform: the number-to-text forms of x, y and z right-justified to their
// common width w, and w blanks: the rows of a column vector between
// bracket characters.
struct ColumnTexts {
  std::string blank;
  std::string x;
  std::string y;
  std::string z;
};
ColumnTexts vecform(double x, double y, double z);
inline ColumnTexts vecform(const Vec3& v) {
  return vecform(v.x, v.y, v.z);
}

// e_glei: the plane through the points A, B, C: u = norm(B - A),
// v = norm(C - A), n = norm(u x v), d = A . n. n is 0 for collinear points.
struct PlaneEquation {
  Vec3 u;
  Vec3 v;
  Vec3 n;
  double d = 0;
};
PlaneEquation eGlei(const std::array<Vec3, 3>& points);

// A point where a plane meets a coordinate axis, with the axis letter, and
// whether it lies in the drawn cube [-L, L]^3 (only those are marked).
struct TracePoint {
  char axis = 'x';
  Vec3 point;
  bool inCube = false;
};

// ebene: the plane through three points, its distance from the origin
// delta = |d| / |n|, the cube half-size L = bereich(4 delta) and the trace
// points of the axes whose normal component is not 0, in the order x, y, z.
// Collinear points: Msg::kCollinearPoints.
struct PlaneThroughPoints {
  PlaneEquation plane;
  double delta = 0;
  double L = 1;
  std::vector<TracePoint> traces;
};
PlaneThroughPoints ebene(const std::array<Vec3, 3>& points);

// kugel: the sphere through four points: centre M from the linear system of
// the three differences (solved by lgs), r^2 = |M - A|^2, and the cube
// half-size L = bereich(the largest |m_i| + r). Msg::kCoplanarPoints when
// lgs finds no unique centre.
struct SphereThroughPoints {
  Vec3 centre;
  double r2 = 0;
  double r = 0;
  double L = 1;
};
SphereThroughPoints kugel(const std::array<Vec3, 4>& points);

// xg: the intersection of the lines a + r u and b + s v: the point S, the
// parameters r and s, the angle of u and v (0..180) and the distances of
// both lines from the origin. Raises kIndeterminateLineG (u = 0),
// kIndeterminateLineH (v = 0), kParallelLines, kSkewLines.
struct LineIntersection {
  Vec3 point;
  double r = 0;
  double s = 0;
  double angle = 0;
  double distanceG = 0;
  double distanceH = 0;
};
LineIntersection xg(const Vec3& a, const Vec3& u, const Vec3& b, const Vec3& v);

// A plane a x + b y + c z = d and a sphere with centre M and radius r.
struct SpacePlane {
  double a = 0, b = 0, c = 0, d = 0;
};
struct Sphere {
  Vec3 centre;
  double r = 0;
};

// xe: the intersection line of two planes: a point P with one coordinate 0
// as reduced fractions (its texts centred in the width of the longest), the
// direction w = norm(N1 x N2), the distance of the line from the origin, the
// angle of the planes and the cube half-size L = bereich(4 max(d_i/|N_i|)).
// Msg::kParallelPlanes when the normals are parallel.
struct PlaneIntersection {
  Vec3 point;
  std::array<std::string, 3> pointTexts;  // centred fraction texts
  std::string pointBlank;                 // blanks of their width
  Vec3 direction;
  double distance = 0;
  double angle = 0;
  double L = 1;
};
PlaneIntersection xe(const SpacePlane& e1, const SpacePlane& e2);

// The reduced fraction p / q (q not 0) as text: the numerator, "/" and the
// denominator, or the numerator alone when the denominator is 1, the sign on
// the numerator. Reduced by ggt of the rounded values.
std::string fractionText(double p, double q);

// xk: the circle of two spheres, k1 the one with the larger radius (the
// first when equal): its centre C, radius rho, the normal n = norm(M2 - M1)
// of its plane n . x = e, and the cube half-size L = bereich(the larger, over
// the spheres, of the largest |m_i| + r). Msg::kNonIntersectingSpheres when
// they have no common point or the same centre, Msg::kIdenticalSpheres when
// they are equal. Touching spheres give rho = 0. A negative radius counts
// as its magnitude.
struct SphereIntersection {
  Sphere k1;
  Sphere k2;
  Vec3 centre;
  double rho = 0;
  Vec3 normal;
  double e = 0;
  double L = 1;
};
SphereIntersection xk(const Sphere& s1, const Sphere& s2);

// xek: the circle in which the plane cuts the sphere: its centre C (the foot
// of M on the plane), its radius rho, r^2 and the cube half-size
// L = bereich(the largest |m_i| + |r|). None when the plane's normal is 0;
// Msg::kNonIntersectingPlaneSphere when M is farther than r from the plane.
// A tangent plane gives rho = 0.
struct PlaneSphereIntersection {
  Vec3 centre;
  double rho = 0;
  double r2 = 0;
  double L = 1;
};
std::optional<PlaneSphereIntersection> xek(const SpacePlane& plane, const Sphere& sphere);

}  // namespace kalmiro
