#pragma once

#include <string_view>

namespace kalmiro {

// The page lists of the space geometry topics: the page-line count, the
// page lines, then the topic's fixed texts (the captions of its result
// page, or for the two lines the result templates).

// Plane through three points.
std::string_view spacePlanePageData();
// Sphere through four points.
std::string_view spaceSpherePageData();
// Intersection of two lines.
std::string_view lineIntersectionPageData();
// Intersection of two planes: the page with its two plane lines.
std::string_view planeIntersectionPageData();
// Intersection of two spheres: the page with its two sphere lines.
std::string_view sphereIntersectionPageData();
// Intersection of a plane and a sphere: the page with the plane and the
// sphere line.
std::string_view planeSphereIntersectionPageData();

}  // namespace kalmiro
