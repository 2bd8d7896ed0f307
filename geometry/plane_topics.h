#pragma once

#include "ui/input_mask.h"
#include "ui/topic.h"

namespace kalmiro {

// The plane coordinate topics of the GEOMETRY section. Each loops until ESC
// and keeps its input for the rest of the run.
class PlaneTopics {
 public:
  // vielecke: area, perimeter and centroids of a polygon, drawn hatched.
  void vielecke(TopicContext& topic);
  // abb: up to five chained mappings of a polygon, drawn together.
  void abb(TopicContext& topic);
  // ko_sys: a point in cartesian, polar and cylindrical coordinates.
  void koSys(TopicContext& topic);
};

}  // namespace kalmiro
