#pragma once

#include "ui/input_mask.h"
#include "ui/topic.h"

namespace kalmiro {

// The space geometry topics of the GEOMETRY section (geo2): planes, spheres
// and lines in space, drawn in the oblique 3-D view. Each loops until ESC
// and keeps its input for the rest of the run.
class SpaceTopics {
 public:
  // ebene: the plane through three points.
  void ebene(TopicContext& topic);
  // kugel: the sphere through four points.
  void kugel(TopicContext& topic);
  // xg: the intersection of two lines (no drawing).
  void xg(TopicContext& topic);
  // xe: the intersection line of two planes.
  void xe(TopicContext& topic);
  // xk: the intersection circle of two spheres.
  void xk(TopicContext& topic);
  // xek: the intersection circle of a plane and a sphere.
  void xek(TopicContext& topic);

 private:
  MaskData planePoints_{3, 3};
  MaskData spherePoints_{4, 3};
  MaskData lines_{3, 4};  // a, u, b, v as columns
  MaskData planes_{2, 4};
  MaskData spheres_{2, 4};
  MaskData planeSphere_{2, 4};
};

}  // namespace kalmiro
