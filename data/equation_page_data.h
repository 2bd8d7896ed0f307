#pragma once

#include <string_view>

namespace kalmiro {

// The page lists of the two equation topics: the page-line count, the page
// lines, then the topic's fixed texts.

// Equations of 4-th Degree: the five coefficients, then the result line's
// page-line head.
std::string_view equationPageData();
// Binomials of n-th Degree: a, b and n.
std::string_view binomialTermsPageData();

}  // namespace kalmiro
