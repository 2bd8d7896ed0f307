#pragma once

#include <array>

#include "ui/input_mask.h"
#include "ui/topic.h"

namespace kalmiro {

// The plane coordinate topics of the GEOMETRY section. Each loops until ESC
// and keeps its input for the rest of the run.
class PlaneTopics {
 public:
  PlaneTopics();

  // vielecke: area, perimeter and centroids of a polygon, drawn hatched.
  void vielecke(TopicContext& topic);
  // abb: up to five chained mappings of a polygon, drawn together. Its four
  // steps follow one another with `weiter`: PgUp goes back, any other key on.
  void abb(TopicContext& topic);
  // ko_sys: a point in cartesian, polar and cylindrical coordinates; Left
  // and Right switch the input mask.
  void koSys(TopicContext& topic);

 private:
  // The steps of `abb`: the polygon, the mapping selection, the parameters
  // and the picture. Each returns the key that ended it.
  int abb1(TopicContext& topic);
  int abb2(TopicContext& topic);
  int abb3(TopicContext& topic);
  int abb4(TopicContext& topic);
  // ko_sys2: the input mask of coordinate system `system` (0 cartesian,
  // 1 polar, 2 cylindrical) at `column`; returns the key that ended it.
  int koSys2(TopicContext& topic, int system, int column);

  MaskData polygon_{14, 2};
  MaskData mapPolygon_{14, 2};
  MaskData selection_{5, 3};   // code letter, line style, colour per row
  MaskData parameters_{5, 5};  // p1..p5 of each mapping row
  std::array<MaskData, 3> coordinates_{MaskData(3, 1), MaskData(3, 1), MaskData(3, 1)};
};

}  // namespace kalmiro
