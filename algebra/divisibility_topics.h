#pragma once

#include "ui/input_mask.h"
#include "ui/topic.h"

namespace kalmiro {

// The three ALGEBRA topics on whole numbers: common factor and multiple with
// the divisor sets, the linear congruence, the Pythagorean triples. Each keeps
// its input, so its mask reopens with the previous values.
class DivisibilityTopics {
 public:
  // ggt_kgv: GCF, LCM and the divisor sets of two numbers. Loops until ESC.
  void ggt_kgv(TopicContext& topic);
  // dio: the integer solutions of a*x - b = m*y. Loops until ESC.
  void dio(TopicContext& topic);
  // pyth: the primitive Pythagorean triples up to a largest side, on the
  // screen, the printer or the file "PYTH.TXT". Loops until ESC.
  void pyth(TopicContext& topic);

 private:
  MaskData factorInput_{2, 1};      // a / b
  MaskData congruenceInput_{1, 3};  // a, b, m
  MaskData tripleInput_{2, 1};      // largest side / output
};

}  // namespace kalmiro
