#pragma once

#include "ui/input_mask.h"
#include "ui/topic.h"

namespace kalmiro {

// The vector topics of the LIN. ALGEBRA section: the vectors are typed into
// boxes side by side, the result appears below them, and after a key the
// vectors can be changed again, until ESC. Each topic keeps its vectors for
// the next visit.
class VectorTopics {
 public:
  // linkomb: w as a combination a u1 + b u2 + c u3.
  void linkomb(TopicContext& topic);
  // sprod: the scalar product, both lengths and the included angle.
  void sprod(TopicContext& topic);
  // vprod: the vector product and its magnitude.
  void vprod(TopicContext& topic);
  // spat: the mixed product (a x b) . c.
  void spat(TopicContext& topic);

 private:
  // Three components (lines) of each vector (fields).
  MaskData combination_{3, 4};
  MaskData scalar_{3, 2};
  MaskData vector_{3, 2};
  MaskData triple_{3, 3};
};

}  // namespace kalmiro
