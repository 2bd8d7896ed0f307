#pragma once

// The drawings the geometry topics share: closed polygons in a square window
// that holds them and the origin, on screen window 2.

#include <span>
#include <vector>

#include "graphics/plot_topics.h"
#include "platform/graphics.h"

namespace kalmiro {

// The plot screen of a geometry result.
inline constexpr int kFigureScreen = 2;

// polygon: the square window around the vertices and the origin (frame on
// screen window 2), then the closed polygon in the first curve colour. The
// canvas stays selected for further drawing. False when the frame cannot
// show the range (the message has been shown).
bool polygon(TopicContext& topic, PlotTools& tools, std::span<const Point> vertices);

// One polygon of `polygone`: its vertices, line style (0 or below: not
// drawn) and colour code (1 red, 2 green, 3 blue, 4 black).
struct StyledPolygon {
  std::vector<Point> vertices;
  int style = 1;
  int colour = 4;
};

// polygone: one square window around every vertex of every set and the
// origin, then each set as a closed polygon in its style and in the drawing
// colour 2 * colour + 7. False when the frame cannot show the range.
bool polygone(PlotTools& tools, std::span<const StyledPolygon> sets);

}  // namespace kalmiro
