#pragma once

#include <string_view>

namespace kalmiro {

// The page lists of the plane coordinate topics: the page-line count, the
// page lines, then the topic's fixed texts.

// Polygons: the point page, then the result labels.
std::string_view polygonPageData();
// Mappings, step 1: the polygon to map.
std::string_view mappingPolygonPageData();
// Mappings, step 2: the legend boxes and the heading, then the template of
// the five selection lines.
std::string_view mappingSelectionPageData();
// Mappings, step 3: the heading, then the seven mapping templates in code
// order (the first is the legend line of the given polygon).
std::string_view mappingParameterPageData();
// Coordinate Systems: the three boxes.
std::string_view coordinateSystemPageData();

}  // namespace kalmiro
