#pragma once

// The oblique 3-D view: the projection of space points onto the drawing
// plane, the clipping of lines and planes to the cube [-L, L]^3, circles in
// space, and their drawing on the current window with the plot primitives.
//
// The arithmetic (projection, window, line and plane clipping, circle
// points) is free of any drawing and public so that it can be checked on its
// own; SpaceView draws with it.

#include <optional>
#include <string_view>
#include <vector>

#include "graphics/plot_window.h"
#include "platform/graphics.h"

namespace kalmiro {

struct Point3 {
  double x = 0;
  double y = 0;
  double z = 0;
};

// Whether L can be the cube's half-size: positive, normal and small enough
// that the view's window stays finite. The view draws nothing for any other.
bool validCubeSize(double L);

// schraegbild: the drawing-plane point of (x, y, z): (y - 0.36 x, z - 0.53 x).
// The y-z plane is undistorted; the x axis points down and to the left.
Point schraegbild(double x, double y, double z);

// What the view of the cube with half-size L must show: -1.5 L .. 1.5 L
// horizontally, -1.8 L .. 2 L vertically (the cube, its labels and room for
// the tick length above it). The view widens one direction to the window's
// shape (setWindow), so that the y-z plane keeps its proportions.
WorldWindow spaceWindow(double L);

// The end points of the segment in which the line p + t d meets the cube
// [-L, L]^3: the first two points found on its faces (axes x, y, z in turn,
// faces +L then -L, components of d that are 0 skipped) whose coordinates
// all satisfy |c| - L <= 0 after rounding to 8 decimals; a point equal to
// the first (to 8 decimals) is the same end found on another face. None
// when fewer than two are found (the line misses the cube or only touches
// it at an edge or corner), and for a zero direction, an L that
// validCubeSize rejects or values that are not finite.
struct Segment3 {
  Point3 a;
  Point3 b;
};
std::optional<Segment3> lineInCube(const Point3& p, const Point3& d, double L);

// The section of the plane a x + b y + c z = d with the cube: one polyline
// per face (faces in the order -z, -y, -x, +x, +y, +z), each the points
// solved on that face's four edges that lie within [-L, L]. Faces the plane
// does not meet give empty polylines; an L that validCubeSize rejects or
// values that are not finite give no faces.
std::vector<std::vector<Point3>> planeSection(double a, double b, double c, double d, double L);

// The points of the circle with centre m and radius r in the plane through
// m with normal n, for phi = 0, 3, ..., 360 degrees (121 points; the sign
// of r does not matter). Empty when n has no y and z component (that circle
// is drawn as one outline) or a value is not finite; the centre alone when
// r is 0.
std::vector<Point3> circlePoints(const Point3& m, double r, const Point3& n);

// The drawing of the view on the current window of the platform's graphics,
// in its drawing colour. Holds the open polyline of draw3d; cheap to make.
class SpaceView {
 public:
  explicit SpaceView(PlotWindow& window) : window_(window) {}

  PlotWindow& window() { return window_; }

  // The window of the view on the current screen window: spaceWindow(L)
  // with its shorter direction widened to one scale in both directions on
  // the screen (evenWindow with the mode's pixel shape). Left as it is for
  // an L that validCubeSize rejects.
  void setWindow(double L);
  // plot3d: ends the open polyline at the projected point (alone: a point).
  void plot3d(double x, double y, double z);
  // draw3d: starts or continues the open polyline with the projected point.
  void draw3d(double x, double y, double z);
  // Ends the open polyline where it is (a single point alone is a point).
  void endPolyline();
  // line3d: a segment with `plotline` in line style `style`, linear scaling.
  void line3d(double x1, double y1, double z1, double x2, double y2, double z2, int style);
  // text3d: the text centred on the projected point.
  void text3d(double x, double y, double z, std::string_view text);
  // The coordinate box of grid3d in the current colour, clipping off while
  // it is drawn: the three axes from -L to L with arrowheads, tick marks
  // every L/5 from -L to 0.8 L and the labels "x", "y", "z", then the twelve
  // edges of the cube, the three that meet at (-L, -L, -L) dotted, the other
  // nine dashed. The window must be set. Nothing for an L that
  // validCubeSize rejects.
  void box(double L);
  // gerade3d: the line through (x0, y0, z0) with direction (dx, dy, dz)
  // clipped to the cube, in style `style`; nothing when it misses the cube.
  void gerade3d(double x0, double y0, double z0, double dx, double dy, double dz, double L,
                int style);
  // ebene3d: the section of the plane a x + b y + c z = d with the cube.
  void ebene3d(double a, double b, double c, double d, double L);
  // kreis3d: the circle with centre M and radius r in the plane with normal
  // (nx, ny, nz); with the normal along x one ellipse outline inscribed in
  // the 2r by 2r box around the projected centre, otherwise one closed line
  // through its 121 points. A radius 0 gives the centre as one point; a zero
  // normal or a value that is not finite gives nothing.
  void kreis3d(double mx, double my, double mz, double r, double nx, double ny, double nz);
  // A point marker of `style` (as plotpoint) at the projected point, in the
  // current colour.
  void marker(double x, double y, double z, int style);

 private:
  PlotWindow& window_;
  std::vector<Point> polyline_;
};

}  // namespace kalmiro
