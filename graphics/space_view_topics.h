#pragma once

#include "graphics/plot_topics.h"
#include "graphics/space_view.h"
#include "ui/topic.h"

namespace kalmiro {

// The screen window of the oblique 3-D view.
inline constexpr int kSpaceScreen = 2;

// grid3d: selects screen window 2 and clears it, writes "1' = " + L/5 + " LE"
// (the length of one tick interval) at row 4, column 56, sets the view's
// window and draws the coordinate box in the fourth curve colour. The view
// is then ready for the objects. Clipping is off while the box is drawn and
// on afterwards. For an L that validCubeSize rejects the window is only
// cleared.
void grid3d(TopicContext& topic, SpaceView& view, double L);

}  // namespace kalmiro
