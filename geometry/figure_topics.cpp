#include "geometry/figure_topics.h"

#include "geometry/figure.h"
#include "ui/screen.h"

namespace kalmiro {

namespace {

// The frame of a square window over `range` on the figure screen, with the
// canvas selected.
bool openFigure(PlotTools& tools, FigureRange range) {
  if (!tools.grid(range.lo, range.hi, range.lo, range.hi, 0, kFigureScreen)) return false;
  tools.gotocanvas();
  return true;
}

void closedLine(PlotWindow& window, std::span<const Point> vertices, int style) {
  const size_t n = vertices.size();
  for (size_t v = 0; v < n; ++v) {
    const Point& a = vertices[v];
    const Point& b = vertices[(v + 1) % n];
    window.plotline(a.x, a.y, b.x, b.y, style, 0);
  }
}

}  // namespace

bool polygon(TopicContext& topic, PlotTools& tools, std::span<const Point> vertices) {
  if (!openFigure(tools, figureRange(vertices))) return false;
  tools.window().graphics().setColour(topic.screen.farbe('R'));
  closedLine(tools.window(), vertices, 1);
  return true;
}

bool polygone(PlotTools& tools, std::span<const StyledPolygon> sets) {
  std::vector<Point> all;
  for (const StyledPolygon& set : sets)
    all.insert(all.end(), set.vertices.begin(), set.vertices.end());
  if (!openFigure(tools, figureRange(all))) return false;
  for (const StyledPolygon& set : sets) {
    if (set.style <= 0) continue;
    tools.window().graphics().setColour(2 * set.colour + 7);
    closedLine(tools.window(), set.vertices, set.style);
  }
  return true;
}

}  // namespace kalmiro
