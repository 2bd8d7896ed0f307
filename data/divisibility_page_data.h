#pragma once

#include <string_view>

namespace kalmiro {

// The page lists of the three divisibility topics: the page-line count, the
// page lines, then the topic's fixed texts.

// G.C.F. and L.C.M.: the two numbers, then the result lines of the GCF, the
// LCM and the heading of the divisor sets.
std::string_view commonFactorPageData();
// Diophantine Equations: the fields a, b and m of a*x - b = m*y.
std::string_view congruencePageData();
// Pythagorean Triples: the largest side and the output.
std::string_view triplePageData();

}  // namespace kalmiro
