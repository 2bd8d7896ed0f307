#pragma once

#include "ui/input_mask.h"
#include "ui/topic.h"

namespace kalmiro {

// The two ALGEBRA topics on polynomials: the real roots of an equation up to
// degree four, and the expansion of (a*x + b*y)^n. Each keeps its input, so
// its mask reopens with the previous values.
class EquationTopics {
 public:
  // glei_4: the solution space of a*x^4 + ... + e = 0. Loops until ESC.
  void glei_4(TopicContext& topic);
  // binome: the terms of (a*x + b*y)^n for 2 <= n <= 44. Loops until ESC.
  void binome(TopicContext& topic);

 private:
  MaskData equationInput_{1, 5};  // a, b, c, d, e
  MaskData binomialInput_{1, 3};  // a, b, n
};

}  // namespace kalmiro
