#pragma once

// The drawings the geometry topics share: closed polygons in a window that
// holds them and the origin at one scale in both directions on the screen,
// on screen window 2.

#include <span>
#include <vector>

#include "geometry/figure.h"
#include "graphics/plot_topics.h"
#include "platform/graphics.h"

namespace kalmiro {

// The plot screen of a geometry result, and the screen window that the
// figure's frame fills inside it.
inline constexpr int kFigureScreen = 2;
inline constexpr int kFigureFrameWindow = 3;

// polygon: the frame around the vertices, the circles and the origin, at
// one scale in both directions on the screen (inside screen window 2), then
// the closed polygon in the first curve colour. The canvas stays selected
// for further drawing, the circles included. False when the frame cannot
// show the range (the message has been shown).
bool polygon(TopicContext& topic, PlotTools& tools, std::span<const Point> vertices,
             std::span<const Circle> circles = {});

// One polygon of `polygone`: its vertices, line style (0 or below: not
// drawn) and colour code (1 red, 2 green, 3 blue, 4 black).
struct StyledPolygon {
  std::vector<Point> vertices;
  int style = 1;
  int colour = 4;
};

// The drawing colour of an image's colour code: 9, 11, 13, 15 for 1..4.
inline int imageDrawingColour(int code) {
  return 2 * code + 7;
}

// polygone: one frame around every vertex of every set, the `marks` (the
// centres and axis points the caller draws) and the origin, at one scale in
// both directions on the screen, then each set as a closed polygon in its
// style and in its imageDrawingColour. False when the frame
// cannot show the range.
bool polygone(TopicContext& topic, PlotTools& tools, std::span<const StyledPolygon> sets,
              std::span<const Point> marks = {});

}  // namespace kalmiro
