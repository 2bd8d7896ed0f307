#include "data/triangle_page_data.h"

namespace kalmiro {

// The right-angled triangle: the description, a sketch of the nine
// quantities and the fields, each value beside its name.
std::string_view rightTrianglePageData() {
  return R"DATA(
14,
" 4 6 Given two of the following elements of",
" 5 6 a right-angled triangle the others",
" 6 6 will be calculated :",
" 450G        / │\",
" 550G   b  /   │  \  a",
" 650G    /    h│    \",
" 750G  /  q    │   p  \",
" 850G──────────┴────────",
" 950G         c",
"11 6_      Side a = ######### cm      Hypot. segment p = ######### cm",
"13 6_      Side b = ######### cm      Hypot. segment q = ######### cm",
"15 6_Hypotenuse c = ######### cm",
"17 6_     Angle α = #########°              Altitude h = ######### cm",
"19 6_     Angle ß = #########°                  Area A = ######### cm²"
)DATA";
}

// A triangle by three of its sides and angles: side i and the angle
// opposite it on one line.
std::string_view generalTrianglePageData() {
  return R"DATA(
6,
" 4 6 Given three elements of an arbitrary triangle (i.e. sides or angles)",
" 5 6 the others will be calculated, including  altitudes, medians, bisec-",
" 6 6 trices, circumcircle, incircle, perimeter and area.",
" 911_a = Ñ cm       Alpha = Ñ°",
"1111_b = Ñ cm       Beta  = Ñ°",
"1311_c = Ñ cm       Gamma = Ñ°",
"1. solution", "2. solution", "no 2. solution"
)DATA";
}

// A triangle by its vertices; the point lines are built by the point entry.
std::string_view pointsTrianglePageData() {
  return R"DATA(
1,
" 4 6 Given three vertices of a triangle all elements will be calculated."
)DATA";
}

}  // namespace kalmiro
