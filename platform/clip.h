#pragma once

namespace kalmiro {

// Liang-Barsky clipping of the segment a-b to the box [x0, x1] x [y0, y1];
// false when no part of it is inside. An end moved onto an edge takes that
// edge's value exactly and the other coordinate is kept inside the box, so
// ends far outside (1e300) cannot give points beyond the box by rounding.
// Segments with infinite or NaN extent are dropped.
bool clipSegment(double& ax, double& ay, double& bx, double& by, double x0, double x1, double y0,
                 double y1);

}  // namespace kalmiro
