#pragma once

// Plane coordinate geometry: measures of a polygon, the six mappings of the
// plane, and the conversions between cartesian, spherical ("polar") and
// cylindrical coordinates. Angles are in degrees.

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "linalg/linalg.h"
#include "numbers/degrees.h"
#include "platform/graphics.h"

namespace kalmiro {

// The number of vertices of an entered polygon: it ends at the last vertex
// that is not the origin; origins before that vertex stay part of it.
// 0 when every vertex is the origin.
int polygonLength(std::span<const Point> vertices);

// What `quer` computes of a closed polygon (vertex n joined to vertex 1).
struct PolygonMeasures {
  double twiceArea = 0;  // twice the signed area, positive counter-clockwise
  double perimeter = 0;
  Point vertexMean;
  // The centroid of the area; none when the area is 0. An area within
  // rounding of 0 (1e-12 of the sum of the edge terms) counts as 0, so
  // collinear vertices never give a centroid made of rounding noise.
  std::optional<Point> areaCentroid;
};

// quer: area, perimeter and the two centroids. Raises Msg::kOverflow when a
// result is not finite (coordinates too large for the arithmetic).
PolygonMeasures quer(std::span<const Point> vertices);

// True when two edges of the closed polygon that share no vertex cross each
// other at a single point inside both. Touching, overlapping (collinear) and
// repeated vertices do not count.
bool selfIntersecting(std::span<const Point> vertices);

// The parameters p1..p5 of a mapping row.
using MappingParameters = std::array<double, 5>;

// The mapping letters in code order; the code index of a letter is its
// position in " VGPDZS" (1 or less: no mapping).
inline constexpr std::string_view kMappingCodes = " VGPDZS";
// The code index of a selection row's letter text (upper-cased first);
// 0 when the text is empty or not a mapping letter.
int codeIndex(std::string_view text);
// The line style of an image from its style text: "1".."4" give 1..4, an
// empty or blank text 0, anything else -1. Styles below 1 are not drawn.
int imageStyle(std::string_view text);
// The colour code of an image from its colour letter: R 1, G 2, B 3, S 4,
// an empty or blank text 0, anything else -1.
int imageColour(std::string_view text);

// abbild: the image of `point` under the mapping with code letter `code`
// ("V", "G", "P", "D", "Z", "S"; any other letter maps a point to itself).
// G and S use the axis through P(p1/p2) and Q(p3/p4) by its slope, which is
// 1e100 when p1 = p3 (a vertical axis); steeper slopes act as 1e100 too,
// since their squares would overflow. A shear that fails (its angle's
// tangent not finite, or an image not finite) gives the point itself. The
// other codes may give non-finite coordinates for huge input.
Point abbild(Point point, char code, const MappingParameters& p);

// True when a mapping's parameters make every image collapse: a stretch by
// 0, or a shear whose angle is 90 degrees (or an odd multiple).
bool degenerateMapping(char code, const MappingParameters& p);

// Spherical coordinates: distance r, azimuth phi in [0, 360) and polar
// angle theta in [0, 180], measured from the positive z-axis.
struct Spherical {
  double r = 0;
  double phi = 0;
  double theta = 0;
};

// Cartesian coordinates (x, y, z).
using Cartesian = Vec3;

// kart2pol: cartesian to spherical. The origin gives r = phi = theta = 0;
// a point on the z-axis gives phi = 0. Never overflows for finite input
// that the distance can hold.
Spherical kart2pol(double x, double y, double z);

// Spherical to cartesian with theta from the z-axis:
// x = r sin(theta) cos(phi), y = r sin(theta) sin(phi), z = r cos(theta).
Cartesian fromSpherical(double r, double phiDegrees, double thetaDegrees);

// Cylindrical (rho, phi, z) to cartesian: x = rho cos(phi), y = rho sin(phi).
Cartesian fromCylindrical(double rho, double phiDegrees, double z);

}  // namespace kalmiro
