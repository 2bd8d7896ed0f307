#pragma once

#include "ui/input_mask.h"
#include "ui/topic.h"

namespace kalmiro {

// The surface plot of the ANALYSIS section with the page it keeps between
// visits.
class SurfaceTopics {
 public:
  SurfaceTopics();

  // surf: the page and the plot of z = f(x,y) with hidden lines, in a cycle
  // of two pages. Left with ESC.
  void surf(TopicContext& topic);

 private:
  int surf1(TopicContext& topic);
  int surf2(TopicContext& topic);

  // f; u; x, y and z from and to; lines, angle mode; accuracy, zoom.
  MaskData page_{7, 2};
};

}  // namespace kalmiro
