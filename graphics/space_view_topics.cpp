#include "graphics/space_view_topics.h"

#include <cmath>
#include <string>

#include "numbers/decimal_digits.h"
#include "platform/display.h"
#include "ui/screen.h"

namespace kalmiro {

namespace {

// Blanks the text-grid cells whose centres lie inside the current window, as
// clearing the window does with their pixels, so that the text of the
// picture keeps nothing of an earlier label there.
void blankGridCells(Screen& screen) {
  Graphics& g = screen.display().graphics();
  const ScreenRect rect = g.screenRect();
  const double cw = g.cellWidth(), ch = g.cellHeight();
  if (!(cw > 0 && ch > 0)) return;
  // Cell n (from 1) has its centre at (n - 0.5) cells.
  const int firstColumn = static_cast<int>(std::ceil(rect.x / cw + 0.5));
  const int lastColumn = static_cast<int>(std::floor((rect.x + rect.width) / cw + 0.5));
  const int firstRow = static_cast<int>(std::ceil(rect.y / ch + 0.5));
  const int lastRow = static_cast<int>(std::floor((rect.y + rect.height) / ch + 0.5));
  if (lastColumn < firstColumn) return;
  const std::string blanks(lastColumn - firstColumn + 1, ' ');
  for (int row = firstRow; row <= lastRow; ++row)
    screen.display().gridText().write(row, firstColumn, blanks, 0);
}

}  // namespace

void grid3d(TopicContext& topic, SpaceView& view, double L) {
  Screen& screen = topic.screen;
  view.window().setcutflag(0);
  screen.setscr(kSpaceScreen);
  Graphics& g = screen.display().graphics();
  g.clearWindow();
  if (screen.display().graphicsShown()) blankGridCells(screen);
  if (validCubeSize(L)) {
    screen.disp(4, 56, "1' = " + numberText(L / 5) + " LE", 'S');
    view.setWindow(L);
    g.setColour(screen.farbe('S'));
    view.box(L);
  }
  view.window().setcutflag(1);
}

}  // namespace kalmiro
