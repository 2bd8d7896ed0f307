/*
 * Prepares the oblique 3-D view. It clears its screen window and, for an accepted cube size,
 * labels the tick length and draws the box.
 */
#include "graphics/space_view_topics.h"

#include <string>

#include "numbers/decimal_digits.h"
#include "ui/screen.h"

namespace kalmiro {

void grid3d(TopicContext& topic, SpaceView& view, double L) {
  Screen& screen = topic.screen;
  view.window().setcutflag(0);
  screen.setscr(kSpaceScreen);
  screen.clearWindow();
  Graphics& g = screen.display().graphics();
  if (validCubeSize(L)) {
    // L = 10 gives a tick length of 10/5 = 2.
    screen.disp(4, 56, "1' = " + numberText(L / 5) + " LE", 'S');
    view.setWindow(L);
    g.setColour(screen.farbe('S'));
    view.box(L);
  }
  view.window().setcutflag(1);
}

}  // namespace kalmiro
