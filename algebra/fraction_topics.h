#pragma once

#include "ui/input_mask.h"
#include "ui/topic.h"

namespace kalmiro {

// The two ALGEBRA topics between periodic decimals and fractions, with the
// input they keep, so their masks reopen with the previous values.
class FractionTopics {
 public:
  // dez2br: a decimal with its non-periodic part and its period as a
  // fraction. Loops until ESC.
  void dez2br(TopicContext& topic);
  // br2dez: a fraction as a decimal with its period marked, where it starts
  // and how long it is. Loops until ESC.
  void br2dez(TopicContext& topic);

 private:
  MaskData decimalInput_{2, 1};   // non-periodic part / period (texts)
  MaskData fractionInput_{2, 1};  // numerator / denominator
};

}  // namespace kalmiro
