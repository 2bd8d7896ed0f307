#include "graphics/space_view.h"

namespace kalmiro {

// Placeholder bodies: the view is being built.
Point schraegbild(double, double, double) {
  return {};
}
WorldWindow spaceWindow(double) {
  return {};
}
std::optional<Segment3> lineInCube(const Point3&, const Point3&, double) {
  return std::nullopt;
}
std::vector<std::vector<Point3>> planeSection(double, double, double, double, double) {
  return {};
}
std::vector<Point3> circlePoints(const Point3&, double, const Point3&) {
  return {};
}
void SpaceView::setWindow(double) {}
void SpaceView::plot3d(double, double, double) {}
void SpaceView::draw3d(double, double, double) {}
void SpaceView::endPolyline() {}
void SpaceView::line3d(double, double, double, double, double, double, int) {}
void SpaceView::text3d(double, double, double, std::string_view) {}
void SpaceView::box(double) {}
void SpaceView::gerade3d(double, double, double, double, double, double, double, int) {}
void SpaceView::ebene3d(double, double, double, double, double) {}
void SpaceView::kreis3d(double, double, double, double, double, double, double) {}

}  // namespace kalmiro
