#include "analysis/surface_topics.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "analysis/function_plot_topics.h"
#include "analysis/surface.h"
#include "data/messages.h"
#include "data/page_data.h"
#include "data/page_line.h"
#include "graphics/plot_legend.h"
#include "graphics/plot_topics.h"
#include "numbers/number_format.h"
#include "numbers/number_image.h"
#include "numbers/whole_range.h"
#include "platform/error.h"
#include "platform/text_trim.h"
#include "ui/frame_state.h"
#include "ui/keyboard.h"
#include "ui/mask_builders.h"
#include "ui/message_list.h"
#include "ui/page_text.h"
#include "ui/screen.h"

namespace kalmiro {

namespace {

// A legend line of one range: "  -10 ≤ x ≤ 10".
std::string rangeLine(char variable, double from, double to) {
  const std::string low = trimmed(fix0(from, 6));
  const std::string high = trimmed(fix0(to, 6));
  const std::string letter(1, variable);
  const ImageValue values[] = {low, letter, high};
  return usingImage(">####### \xF3 # \xF3 <#######", values);
}

// The ranges of the page's lines 3..5.
SurfaceRanges pageRanges(const MaskData& page) {
  return {page.value(3, 1), page.value(3, 2), page.value(4, 1),
          page.value(4, 2), page.value(5, 1), page.value(5, 2)};
}

void showError(TopicContext& topic, Msg message) {
  disperr(topic.screen, topic.keyboard, topic.messages, messageError(message));
}

// The legend's width, to which its lines are folded.
constexpr int kLegendWidth = 29;

// The legend of a full screen at its zoom's corner (moved up where its last
// line would fall below row 23, as every plot's legend), shown now so that
// the drawing can keep clear of it. Returns the text cells it covers:
// first and last row, first and last column.
CellRect showFullScreenLegend(TopicContext& topic, std::vector<std::string> legend) {
  int row = 0, column = 0;
  quadrant(topic.state.plotLayout, row, column);
  const int firstRow = splitPageLine(legend.front()).row;
  const int lastRow = splitPageLine(legend.back()).row;
  row = std::max(1, std::min(row, 24 - (lastRow - firstRow + 1)));
  topic.state.pageText = std::move(legend);
  const int moved = topic.builders.sm(row, column, kLegendWidth, topic.state.pageText, 2);
  return {row, lastRow + moved, column, column + kLegendWidth};
}

}  // namespace

SurfaceTopics::SurfaceTopics() {
  for (int line = 3; line <= 5; ++line) {
    page_.setNumber(line, 1, -10);
    page_.setNumber(line, 2, 10);
  }
  page_.setNumber(6, 1, 40);  // lines
}

void SurfaceTopics::surf(TopicContext& topic) {
  pageCycle(2, [&](int page) { return page == 1 ? surf1(topic) : surf2(topic); });
}

int SurfaceTopics::surf1(TopicContext& topic) {
  PlotState& plot = topic.module<PlotState>();
  // Angle mode, accuracy and zoom start from the program's settings.
  const double settings[2][2] = {
      {0, static_cast<double>(topic.state.angleMode)},
      {static_cast<double>(plot.settings.accuracy), static_cast<double>(topic.state.plotLayout)}};
  for (int line = 6; line <= 7; ++line)
    for (int f = 1; f <= 2; ++f)
      if (page_.text(line, f).empty()) page_.setNumber(line, f, settings[line - 6][f - 1]);

  topic.screen.text(screen_kind::kMoveOnAndBack);
  showPage(topic.state, topic.mask, surfacePageData());
  int key = 0;
  for (;;) {
    key = topic.mask.rm(page_);
    if (trimmed(page_.text(1, 1)).empty()) continue;
    if (page_.value(3, 2) <= page_.value(3, 1) || page_.value(4, 2) <= page_.value(4, 1) ||
        page_.value(5, 2) <= page_.value(5, 1)) {
      showError(topic, Msg::kImproperInterval);
      continue;
    }
    // Lines from 1 to 999 (the field's three places); angle mode, accuracy
    // and zoom are single digits.
    if (!wholeInRange(page_.value(6, 1), 1, 999) || !wholeInRange(page_.value(6, 2), 0, 9) ||
        !wholeInRange(page_.value(7, 1), 0, 9) || !wholeInRange(page_.value(7, 2), 0, 9)) {
      showError(topic, Msg::kImproperInput);
      continue;
    }
    break;
  }

  const SurfaceRanges ranges = pageRanges(page_);
  plot.settings.xFrom = ranges.xFrom;
  plot.settings.xTo = ranges.xTo;
  plot.settings.yFrom = ranges.yFrom;
  plot.settings.yTo = ranges.yTo;
  plot.settings.accuracy = static_cast<int>(page_.value(7, 1));
  topic.state.angleMode = static_cast<int>(page_.value(6, 2)) % 3;
  topic.state.plotLayout = static_cast<int>(page_.value(7, 2));
  return key;
}

int SurfaceTopics::surf2(TopicContext& topic) {
  const std::string f = trimmed(page_.text(1, 1));
  const std::string u = trimmed(page_.text(2, 1));
  const SurfaceRanges ranges = pageRanges(page_);
  const int lines = clampedWhole(page_.value(6, 1), 1, 999);
  CompiledFormula compiled;
  if (!reported(topic, [&] { compiled = compileSurface(f, u, topic.state.angleMode); }))
    return kFirstPage;

  Screen& screen = topic.screen;
  const int zoom = topic.state.plotLayout;
  const int plotScreen = openPlotScreen(topic);
  screen.setscr(plotScreen);

  PlotTools tools(topic);
  const int accuracy = tools.state().settings.accuracy;
  const int points = surfacePoints(accuracy);
  tools.state().samples = points;
  Graphics& graphics = screen.display().graphics();

  std::vector<std::string> legend = {" 4 6Bf(x,y)=" + f, " 6 6Gu(x,y)=" + u};
  if (zoom == 0) {
    legend.push_back(" 8 6S" + rangeLine('x', ranges.xFrom, ranges.xTo));
    legend.push_back(" 9 6S" + rangeLine('y', ranges.yFrom, ranges.yTo));
    legend.push_back("10 6S" + rangeLine('z', ranges.zFrom, ranges.zTo));
  }
  // The split screen keeps its legend beside the drawing. A full screen
  // shows its legend first and draws in the largest band of the screen
  // beside, above or below it.
  const bool legendOnTheDrawing = zoom != 0 && zoom != kNoLegendZoom;
  if (legendOnTheDrawing) {
    const CellRect cells = showFullScreenLegend(topic, legend);
    const ScreenRect band =
        clearOfLegend(graphics.screenSize(), graphics.cellWidth(), graphics.cellHeight(),
                      cells.firstRow, cells.lastRow, cells.firstColumn, cells.lastColumn);
    if (band.width > 1 && band.height > 1) {
      double left = 0, right = 1, bottom = 0, top = 1;
      graphics.fractionsOf(band, left, right, bottom, top);
      screen.openwindow3(left, right, bottom, top);
    }
  }
  drawSurface(graphics, surfaceView(ranges, lines, points, graphics.pixelSize()), compiled,
              screen.farbe('G'), screen.farbe('B'), topic.keyboard.pollCallback());
  if (!legendOnTheDrawing) closePlotPage(topic, tools, std::move(legend), kLegendWidth);
  screen.setscr(plotScreen);
  return topic.keyboard.getkey();
}

}  // namespace kalmiro
