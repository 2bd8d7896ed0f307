/*
 * Gives the page lists of the space-geometry topics: each is a page-line count, the page lines,
 * and then the captions or result templates.
 */
#include "data/space_page_data.h"

namespace kalmiro {

// The input lines: a plane a x + b y + c z = d and a sphere by its centre
// and radius, four number fields of ten places each.

std::string_view spacePlanePageData() {
  // Two page lines, then five result captions.
  return R"DATA(
2,
" 4 6 Three non-collinear points determine a plane.",
" 5 6 The equation of this plane will be formed.",
"plane through the points:", "point-slope-form:", "equation in coordinates:",
"distance from origin:", "trace points:"
)DATA";
}

// Two page lines, then two captions.
std::string_view spaceSpherePageData() {
  return R"DATA(
2,
" 4 6 Four non-coplanar points determine a sphere.",
" 5 6 The equation of this sphere will be formed.",
"sphere through the points:", "center and radius:"
)DATA";
}

// Two page lines. The three results after them keep row, column and kind (R, B, G on rows 16, 18
// and 20) but lie outside the count.
std::string_view lineIntersectionPageData() {
  return R"DATA(
2,
" 4 6 Given two lines, the program will calculate the intersection point",
" 5 6 and angle and their distances from origin.",
"16 6Rintersection point of g and h : S",
"18 6Bintersection angle of g and h  : ",
"20 6Gdistances from origin : d(g,O) = "
)DATA";
}

// Four lines: the description on rows 4 and 5 and the plane inputs on rows 7 and 9, then four
// captions.
std::string_view planeIntersectionPageData() {
  return R"DATA(
4,
" 4 6 Given two planes the program will determine the intersection line",
" 5 6 with the distance from origin and the intersection angle.",
" 7 6_E1 :   ##########∙x + ##########∙y + ##########∙z = ##########",
" 9 6_E2 :   ##########∙x + ##########∙y + ##########∙z = ##########",
"given the two planes:", "intersection line:", "distance from origin:", "intersection angle:"
)DATA";
}

// Four lines ending with the two sphere inputs on rows 7 and 9, then three captions.
std::string_view sphereIntersectionPageData() {
  return R"DATA(
4,
" 4 6 Given two spheres the program will determine the intersection circle",
" 5 6 and the intersection plane.",
" 7 6_1. sphere :  M (##########/##########/##########)     r = ##########",
" 9 6_2. sphere :  M (##########/##########/##########)     r = ##########",
"given the two spheres:", "intersection circle:", "intersection plane"
)DATA";
}

// Three lines: a one-row description, the plane on row 7 and the sphere on row 10, then three
// captions.
std::string_view planeSphereIntersectionPageData() {
  return R"DATA(
3,
" 4 6 The program will determine the intersection circle of",
" 7 6_plane :   ##########∙x + ##########∙y + ##########∙z = ##########",
"10 6_sphere:   M (##########/##########/##########)     r = ##########",
"given are the plane", "and the sphere", "intersection circle :"
)DATA";
}

}  // namespace kalmiro
