#pragma once

// Triangle solvers: the right-angled triangle from two of its nine
// quantities, the general triangle from three sides and angles, and every
// derived element of a triangle given by its vertices. Angles are in
// degrees. Failures are raised as the program's messages.

#include <array>
#include <optional>

#include "data/messages.h"
#include "numbers/degrees.h"
#include "platform/graphics.h"

namespace kalmiro {

// The nine quantities of a right-angled triangle with the right angle at C:
// legs a and b, hypotenuse c, the angles alpha (at A) and beta (at B), the
// hypotenuse segments p (next to a, a^2 = p c) and q (next to b), the
// altitude h on c and the area. A quantity of 0 is not given.
struct RightTriangle {
  double a = 0;
  double b = 0;
  double c = 0;
  double alpha = 0;
  double beta = 0;
  double p = 0;
  double q = 0;
  double h = 0;
  double area = 0;
};

// The nine quantities in the order of their letters a, b, c, alpha, beta, p,
// q, h, A: the order of rwdrei's key.
inline std::array<double*, 9> quantities(RightTriangle& t) {
  return {&t.a, &t.b, &t.c, &t.alpha, &t.beta, &t.p, &t.q, &t.h, &t.area};
}

// rwdrei: solves the triangle from exactly two given quantities (those
// above 0) and completes all nine. Raises "Improper input" (22) for a
// negative quantity, "Too few data" (3), "Too many data" (4), "No unique
// solution" (6) for alpha and beta, and "No solution" (5) when the two do
// not make a triangle: a given angle of 90 degrees or more, or any result
// that would be NaN, infinite, 0 or negative.
void rwdrei(RightTriangle& t);

// pA and qA: the ratio t = h/p solving t^3 + t = k by Newton's method from
// t = k (k <= 1) or the cube root of k, to a relative step of 1e-12, rounded
// to 12 decimals. Ends after at most 200 steps for any k (NaN included).
double rightTriangleRatio(double k);

// Three sides a, b, c and the angles opposite them, alpha, beta, gamma, in
// degrees; 0 means not given.
struct TriangleInput {
  std::array<double, 3> sides{};
  std::array<double, 3> angles{};
};

// The message the input rules give before solving, or none when the input
// is to be solved: a negative value "Improper input" (22), fewer than three
// given "Too few data" (3), more than three "Too many data" (4), no side
// "No unique solution" (6, angles summing to 180 within 1e-9) or "No
// solution" (5), each later rule overriding an earlier one.
std::optional<Msg> triangleInputMessage(const TriangleInput& input);

// The sides of the solved triangle, under the user's labels.
struct TriangleSides {
  double a = 0;
  double b = 0;
  double c = 0;
};

// The solutions of a general triangle: one, or two in the ambiguous case
// (two sides and an angle opposite the shorter one). `second` is empty when
// the second solution of an ambiguous case could not be computed.
struct TriangleSolutions {
  TriangleSides first;
  bool ambiguous = false;
  std::optional<TriangleSides> second;
};

// Solves a general triangle from input that passed triangleInputMessage
// (other input raises that message). Raises "No solution" (5) when no
// triangle fits the input: sides that do not meet, one side with two angles
// of 180 degrees or more, an angle of 180 or more, an angle of 90 degrees or
// more facing the shorter (or an equal) given side, a side facing the given
// angle shorter than the other side times the angle's sine, or values that
// are not finite. Two solutions are given when the angle faces the shorter
// side and the two third sides differ by 0.01 or more (c2 = c1 - 2d with d
// rounded to 2 decimals above 0).
TriangleSolutions solveTriangle(const TriangleInput& input);

// ecken: the vertices A = (1, 1), B = (1 + c, 1) and C above AB for the
// sides a, b, c. Raises "No solution" (5) when the sides make no triangle.
std::array<Point, 3> placeVertices(const TriangleSides& sides);

// Whether three side lengths make a proper triangle: each pair together is
// strictly longer than the third.
bool strictTriangle(double a, double b, double c);

// Every element of a triangle given by its vertices A, B, C: sides a = |BC|,
// b = |CA|, c = |AB|, angles in degrees, and the derived elements indexed
// in the order a, b, c.
struct TriangleReport {
  std::array<Point, 3> vertices;
  double a = 0, b = 0, c = 0;
  double alpha = 0, beta = 0, gamma = 0;
  double perimeter = 0;
  double area = 0;          // Heron's formula
  double circumradius = 0;  // R
  double inradius = 0;      // r
  std::array<double, 3> altitudes{};
  std::array<double, 3> medians{};
  std::array<double, 3> bisectors{};
  Point circumcentre;  // M
  Point incentre;      // O
};

// dreieck's computation. Raises "No solution" (5) when the vertices make no
// proper triangle (an element would be NaN or infinite).
TriangleReport triangleReport(const std::array<Point, 3>& vertices);

}  // namespace kalmiro
