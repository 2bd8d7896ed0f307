/*
 * Clips with the Liang-Barsky parameter method, then snaps each moved end onto the edge it
 * crossed.
 */
#include "platform/clip.h"

#include <algorithm>
#include <cmath>

namespace kalmiro {

bool clipSegment(double& ax, double& ay, double& bx, double& by, double x0, double x1, double y0,
                 double y1) {
  double t0 = 0, t1 = 1;
  int edge0 = -1, edge1 = -1;
  const double dx = bx - ax, dy = by - ay;
  // The edges are left, right, bottom and top; the point at parameter t lies inside edge i when t
  // * p[i] <= q[i].
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {ax - x0, x1 - ax, ay - y0, y1 - ay};
  const double edges[4] = {x0, x1, y0, y1};
  for (int i = 0; i < 4; ++i) {
    // A zero p means the segment runs parallel to that edge and lies wholly outside it when q is
    // negative.
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double r = q[i] / p[i];
    if (p[i] < 0) {
      if (r > t1) return false;
      if (r > t0) t0 = r, edge0 = i;
    } else {
      if (r < t0) return false;
      if (r < t1) t1 = r, edge1 = i;
    }
  }
  if (!std::isfinite(dx) || !std::isfinite(dy)) return false;
  const double sx = ax, sy = ay;
  if (edge0 >= 0) {
    ax = sx + t0 * dx;
    ay = sy + t0 * dy;
    (edge0 < 2 ? ax : ay) = edges[edge0];
  }
  if (edge1 >= 0) {
    bx = sx + t1 * dx;
    by = sy + t1 * dy;
    (edge1 < 2 ? bx : by) = edges[edge1];
  }
  // Clamping keeps the coordinate that was not snapped inside the box despite rounding.
  ax = std::clamp(ax, x0, x1);
  bx = std::clamp(bx, x0, x1);
  ay = std::clamp(ay, y0, y1);
  by = std::clamp(by, y0, y1);
  return true;
}

}  // namespace kalmiro
