#include "geometry/figure_topics.h"

#include <cmath>

#include "geometry/figure.h"
#include "graphics/screen_shape.h"
#include "platform/error.h"
#include "ui/screen.h"

namespace kalmiro {

namespace {

// The frame of a figure on the figure screen, at one scale in both
// directions on the screen, with the canvas selected. The frame fills the
// part of the figure screen that fitFigureFrame gives (screen window 3).
bool openFigure(TopicContext& topic, PlotTools& tools, const FigureExtent& extent) {
  Screen& screen = topic.screen;
  Graphics& graphics = screen.display().graphics();
  screen.setscr(kFigureScreen);
  const ScreenRect window = graphics.screenRect();
  FigureFrame frame{extent.xlo, extent.xhi, extent.ylo, extent.yhi, window};
  try {
    frame = fitFigureFrame(extent, window, pixelAspect(graphics.screenSize()),
                           static_cast<int>(std::lround(graphics.cellWidth())),
                           static_cast<int>(std::lround(graphics.cellHeight())),
                           tools.state().frame.xMark, tools.state().frame.yMark,
                           graphics.font().height);
  } catch (const Error& error) {
    // A range the frame cannot show: the frame itself reports it below.
    if (error.isEsc()) throw;
  }
  double left = 0, right = 1, bottom = 0, top = 1;
  graphics.fractionsOf(frame.area, left, right, bottom, top);
  screen.openwindow3(left, right, bottom, top);
  if (!tools.grid(frame.xlo, frame.xhi, frame.ylo, frame.yhi, 0, kFigureFrameWindow)) return false;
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

bool polygon(TopicContext& topic, PlotTools& tools, std::span<const Point> vertices,
             std::span<const Circle> circles) {
  if (!openFigure(topic, tools, figureExtent(vertices, circles))) return false;
  tools.window().graphics().setColour(topic.screen.farbe('R'));
  closedLine(tools.window(), vertices, 1);
  return true;
}

bool polygone(TopicContext& topic, PlotTools& tools, std::span<const StyledPolygon> sets,
              std::span<const Point> marks) {
  std::vector<Point> all(marks.begin(), marks.end());
  for (const StyledPolygon& set : sets)
    all.insert(all.end(), set.vertices.begin(), set.vertices.end());
  if (!openFigure(topic, tools, figureExtent(all))) return false;
  for (const StyledPolygon& set : sets) {
    if (set.style <= 0) continue;
    tools.window().graphics().setColour(imageDrawingColour(set.colour));
    closedLine(tools.window(), set.vertices, set.style);
  }
  return true;
}

}  // namespace kalmiro
