#pragma once

// The definite integral between two functions by the midpoint rule: the
// oriented and the absolute area, the moments about the axes, the volumes of
// the solids of revolution and the centroid, with the polygon of the area
// for its hatching.

#include <array>
#include <optional>
#include <string_view>

#include "platform/graphics.h"
#include "platform/poll.h"

namespace kalmiro {

// Subintervals of the midpoint rule and points of the area polygon.
inline constexpr int kIntegralSteps = 200;
inline constexpr int kAreaPoints = 2 * kIntegralSteps;

struct IntegralResult {
  double a1 = 0;  // oriented area, the integral of f1 - f2
  double a2 = 0;  // absolute area, the integral of |f1 - f2|
  double mx = 0;  // moment 1/2 * integral of (f1^2 - f2^2)
  double my = 0;  // moment integral of x * (f1 - f2)
  double vx = 0;  // volume of revolution about the x-axis, 2 pi Mx
  double vy = 0;  // volume of revolution about the y-axis, 2 pi My
  // The centroid (xs, ys) = (My, Mx) / A1; none when A1 rounds to 0.
  std::optional<Point> centroid;
  // Points 0..199 along the upper curve, max(f1, f2), from left to right;
  // points 200..399 along the lower one, min(f1, f2), back from right to
  // left (point 399 - i belongs to midpoint i).
  std::array<Point, kAreaPoints> polygon{};
};

// integral: f1 and f2 (an empty f2 is 0) compiled in `angleMode` and
// evaluated with y = 1 at the midpoints x_i = a + h/2 + (i - 1) h of 200
// subintervals of [a, b], h = (b - a)/200, each computed as ((400 - k) a +
// k b)/400 with k = 2i - 1, so that 0.005 on [-1, 1] is exactly 0.005. Every result, the centroid
// too, is rounded to 10 decimals. `poll` is called after every evaluation (ESC there ends the
// computation with error 27). A formula that does not compile or a value that is undefined at a
// midpoint raises error 20; a result beyond the range of doubles raises the overflow message (17).
// The caller ensures a < b.
IntegralResult integral(std::string_view f1, std::string_view f2, double a, double b, int angleMode,
                        const Poll& poll = {});

}  // namespace kalmiro
