#pragma once

#include "graphics/plot_topics.h"
#include "ui/input_mask.h"
#include "ui/topic.h"

namespace kalmiro {

// The integral calculus and the polynomial product and quotient of the
// ANALYSIS section, with the pages they keep between visits.
class IntegralTopics {
 public:
  IntegralTopics();

  // integ: the integral page, the plot-range page and the hatched area with
  // its results, in a cycle of three pages. Left with ESC.
  void integ(TopicContext& topic);
  // pol: the coefficients of two polynomials, then their product, quotient
  // and remainder (also stored in R6..R10); repeated until ESC.
  void pol(TopicContext& topic);

 private:
  int integ1(TopicContext& topic);
  int integ2(TopicContext& topic);

  MaskData integral_{4, 1};  // f1; f2; a; b
  RangePage range_ = makeRangePage();
  MaskData coefficients_{10, 2};  // a(k), b(k) on line k + 1
};

}  // namespace kalmiro
