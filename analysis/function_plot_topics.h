#pragma once

#include <array>
#include <string>

#include "graphics/plot_topics.h"
#include "ui/input_mask.h"
#include "ui/topic.h"

namespace kalmiro {

// The two function plotters of the ANALYSIS section with the pages they keep
// between visits.
class FunctionPlotTopics {
 public:
  FunctionPlotTopics();

  // fplot: the function page, the plot-range page and the plot of up to five
  // functions, in a cycle of three pages. Left with ESC.
  void fplot(TopicContext& topic);
  // xplot: six functions, each in a small frame of its own; the page and
  // the plots alternate until ESC.
  void xplot(TopicContext& topic);

 private:
  int fplot1(TopicContext& topic);
  int fplot2(TopicContext& topic);

  MaskData functions_{5, 3};  // formula, style, colour letter
  RangePage range_ = makeRangePage();
  MaskData six_{6, 9};  // formula, scaling, accuracy, angle, derivatives, x from/to, y from/to
};

// The accuracy note: "Accuracy # = #### points" with the accuracy and the
// number of samples.
std::string accuracyNote(const std::string& image, int accuracy, int samples);
// aufl: the accuracy note at row 22, column 6 of the split screen.
void aufl(TopicContext& topic, int accuracy, int samples);

}  // namespace kalmiro
