#pragma once

#include <string_view>

namespace kalmiro {

// The page lists of the triangle topics: the page-line count, the page
// lines, then the topic's fixed texts.
std::string_view rightTrianglePageData();
// Ends with the captions of the two solutions and of a missing second one.
std::string_view generalTrianglePageData();
std::string_view pointsTrianglePageData();

}  // namespace kalmiro
