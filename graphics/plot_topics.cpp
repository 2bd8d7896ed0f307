#include "graphics/plot_topics.h"

#include <algorithm>
#include <cmath>

#include "data/messages.h"
#include "data/page_data.h"
#include "numbers/number_format.h"
#include "numbers/whole_range.h"
#include "platform/error.h"
#include "platform/text_trim.h"
#include "ui/frame_state.h"
#include "ui/keyboard.h"
#include "ui/message_list.h"
#include "ui/page_text.h"
#include "ui/screen.h"

namespace kalmiro {

namespace {

// Dark grey of the standard palette: the program's palette leaves it alone
// and no attribute letter of the colour table names it, so no curve, text or
// background has it, and it shows on the light grey background.
constexpr int kGridGrey = 8;

// The frame in "S", the canvas in "G"; the grid and axes in grey where the
// curve colours differ, and in patterns of their own where the adapter has
// one colour for every curve.
FrameColours frameColours(Screen& screen) {
  const int curve = screen.farbe('R');
  bool oneColour = true;
  for (char letter : {'G', 'B', 'S'}) oneColour = oneColour && screen.farbe(letter) == curve;
  if (oneColour) return {screen.farbe('S'), screen.farbe('G'), screen.farbe('G'), true};
  return {screen.farbe('S'), screen.farbe('G'), kGridGrey, false};
}

// The split screen's plot window.
constexpr int kSplitScreen = 2;
// The last row the page display shows.
constexpr int kLastPageRow = 23;
// The margin of a legend box around its cells, in columns and rows.
constexpr double kBoxMarginColumns = 0.5;
constexpr double kBoxMarginRows = 0.25;

// The pixels of a text column and row on the whole screen, as the text grid
// places them (columns 1..81 and rows 0..25 span the screen).
struct CellPixels {
  double width = 8;
  double height = 16;
};
CellPixels cellPixels(const Graphics& graphics) {
  const PixelSize screen = graphics.screenSize();
  return {(screen.width - 1) / 80.0, (screen.height - 1) / 25.0};
}

// The screen pixels of window n.
ScreenRect windowRect(Graphics& graphics, int n) {
  const int was = graphics.currentWindow();
  graphics.selectWindow(n);
  const ScreenRect rect = graphics.screenRect();
  graphics.selectWindow(was);
  return rect;
}

// Restores the context help when the page is left, ESC included.
class HelpContext {
 public:
  HelpContext(FrameState& state, int context) : state_(state) { state_.helpContext = context; }
  ~HelpContext() { state_.helpContext = 0; }
  HelpContext(const HelpContext&) = delete;
  HelpContext& operator=(const HelpContext&) = delete;

 private:
  FrameState& state_;
};

}  // namespace

PlotTools::PlotTools(TopicContext& topic)
    : topic_(topic),
      state_(topic.module<PlotState>()),
      window_(topic.screen.display().graphics(), state_.window, topic.keyboard.pollCallback()),
      frame_(topic.screen.display().graphics(), window_, state_.frame, frameColours(topic.screen)) {
}

bool PlotTools::grid(double xmin, double xmax, double ymin, double ymax, int scaling, int screen,
                     std::string_view yUnit) {
  topic_.screen.setscr(screen);
  try {
    frame_.grid(xmin, xmax, ymin, ymax, scaling, screen, yUnit);
  } catch (const Error& error) {
    if (error.number() != static_cast<int>(Msg::kImproperInterval)) throw;
    disperr(topic_.screen, topic_.keyboard, topic_.messages, error);
    return false;
  }
  topic_.screen.setscr(screen);
  framed_ = true;
  return true;
}

void PlotTools::gotocanvas() {
  topic_.screen.gotocanvas();
}

CellRect PlotTools::legendArea(int zoom) {
  Graphics& graphics = topic_.screen.display().graphics();
  const CellPixels cell = cellPixels(graphics);
  if (zoom == 0) {
    // Left of the split screen's window, a column clear of its labels.
    const ScreenRect split = windowRect(graphics, kSplitScreen);
    return {2, kLastPageRow, 1, static_cast<int>(std::floor(split.x / cell.width)) - 1};
  }
  const ScreenRect inside = windowRect(graphics, framed_ ? kCanvasWindow : 0);
  // The margin and one pixel more keep the box's outline off the frame.
  const double mx = kBoxMarginColumns * cell.width + 1, my = kBoxMarginRows * cell.height + 1;
  CellRect area;
  area.firstColumn = static_cast<int>(std::ceil((inside.x + mx) / cell.width)) + 1;
  area.lastColumn = static_cast<int>(std::floor((inside.x + inside.width - 1 - mx) / cell.width));
  area.firstRow = static_cast<int>(std::ceil((inside.y + my) / cell.height)) + 1;
  area.lastRow = static_cast<int>(std::floor((inside.y + inside.height - 1 - my) / cell.height));
  area.firstRow = std::max(area.firstRow, 1);
  area.lastRow = std::min(area.lastRow, kLastPageRow);
  area.lastColumn = std::min(area.lastColumn, 80);
  return area;
}

void PlotTools::legendBox(const CellRect& cells) {
  if (cells.empty()) return;
  Graphics& graphics = topic_.screen.display().graphics();
  const CellPixels cell = cellPixels(graphics);
  const int window = graphics.currentWindow();
  const int colour = graphics.colour();
  graphics.selectWindow(0);
  const WorldWindow world = graphics.world();
  const PixelSize screen = graphics.screenSize();
  // Pixels from the top left corner of the screen.
  graphics.setWorld(0, screen.width - 1, screen.height - 1, 0);
  const double mx = kBoxMarginColumns * cell.width, my = kBoxMarginRows * cell.height;
  const double left = (cells.firstColumn - 1) * cell.width - mx;
  const double right = cells.lastColumn * cell.width + mx;
  const double top = (cells.firstRow - 1) * cell.height - my;
  const double bottom = cells.lastRow * cell.height + my;
  graphics.clearRect(left, bottom, right, top);
  graphics.setColour(topic_.screen.farbe('S'));
  graphics.outlineRect(left, bottom, right, top);
  graphics.setWorld(world.x1, world.x2, world.y1, world.y2);
  graphics.selectWindow(window);
  graphics.setColour(colour);
  topic_.screen.display().touch();
}

int range(TopicContext& topic, RangePage& page) {
  PlotState& plot = topic.module<PlotState>();
  const PlotSettings& settings = plot.settings;
  const double defaults[4][2] = {
      {settings.xFrom, settings.xTo},
      {settings.yFrom, settings.yTo},
      {static_cast<double>(settings.scaling), static_cast<double>(topic.state.angleMode)},
      {static_cast<double>(settings.accuracy), static_cast<double>(topic.state.plotLayout)}};
  for (int line = 1; line <= 4; ++line)
    for (int f = 1; f <= 2; ++f)
      if (page.text(line, f).empty()) page.setNumber(line, f, defaults[line - 1][f - 1]);

  topic.screen.text(screen_kind::kMoveOnAndBack);
  loadPage(topic.state, rangePageData());
  topic.mask.cm();
  topic.mask.pm(topic.state.pageText);
  int key = 0;
  {
    HelpContext help(topic.state, 3);
    // Scaling, angle measure, accuracy and zoom are single digits; a register
    // or a data file may have put any number there.
    for (;;) {
      key = topic.mask.rm(page);
      if (wholeInRange(page.value(3, 1), 0, 9) && wholeInRange(page.value(3, 2), 0, 9) &&
          wholeInRange(page.value(4, 1), 0, 9) && wholeInRange(page.value(4, 2), 0, 9))
        break;
      reported(topic, [] { raiseMessage(Msg::kImproperInput); });
    }
  }
  PlotSettings& out = plot.settings;
  out.xFrom = page.value(1, 1);
  out.xTo = page.value(1, 2);
  out.yFrom = page.value(2, 1);
  out.yTo = page.value(2, 2);
  out.scaling = clampedWhole(page.value(3, 1), 0, 9) % 4;
  topic.state.angleMode = clampedWhole(page.value(3, 2), 0, 9) % 3;
  out.accuracy = clampedWhole(page.value(4, 1), 0, 9);
  topic.state.plotLayout = clampedWhole(page.value(4, 2), 0, 9);
  return key;
}

}  // namespace kalmiro
