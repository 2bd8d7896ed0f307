#include "geometry/space.h"

namespace kalmiro {

// Placeholder bodies: the solvers are being built.
ColumnTexts vecform(double, double, double) {
  return {};
}
PlaneEquation eGlei(const std::array<Vec3, 3>&) {
  return {};
}
PlaneThroughPoints ebene(const std::array<Vec3, 3>&) {
  return {};
}
SphereThroughPoints kugel(const std::array<Vec3, 4>&) {
  return {};
}
LineIntersection xg(const Vec3&, const Vec3&, const Vec3&, const Vec3&) {
  return {};
}
PlaneIntersection xe(const SpacePlane&, const SpacePlane&) {
  return {};
}
std::string fractionText(double, double) {
  return {};
}
SphereIntersection xk(const Sphere&, const Sphere&) {
  return {};
}
std::optional<PlaneSphereIntersection> xek(const SpacePlane&, const Sphere&) {
  return std::nullopt;
}

}  // namespace kalmiro
