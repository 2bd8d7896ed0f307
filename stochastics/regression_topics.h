#pragma once

#include <string>
#include <vector>

#include "graphics/plot_topics.h"
#include "stochastics/regression.h"
#include "stochastics/sample_topics.h"
#include "ui/input_mask.h"
#include "ui/topic.h"

namespace kalmiro {

// The regression topic: a step dialogue of six steps over the regression
// sample of SampleTopics (selection, page entry, model, plot range, fit and
// plot, results with the table of values) until ESC.
class RegressionTopics {
 public:
  RegressionTopics();

  void regres(TopicContext& topic);

  // The steps of the regression topic after the sample's two: the model
  // mask, the fit with its plot, and the results with the table of values.
  // Each returns the key that ended it; rg3 and rg4 return `lastKey` at once
  // when there are no points.
  int rg3(TopicContext& topic, int lastKey);
  int rg4(TopicContext& topic, int lastKey);
  int rg5(TopicContext& topic);

  // The fit of step 5 without its closing key: the frame of the plot
  // settings, the points, the curve, the registers and the result lines.
  // False when the frame cannot show the plot range (reported).
  bool drawFit(TopicContext& topic, const std::vector<SamplePoint>& points);
  // The model mask's data: the model (line 1), dx and dy, sx and sy.
  MaskData& modelData() { return model_; }

 private:
  // Model number (line 1), dx and dy (line 2), sx and sy (line 3).
  MaskData model_{3, 2};
  RangePage range_ = makeRangePage();
  MaskData table_{1, 3};  // from, to, step of the table of values
  std::vector<std::string> lines_;
  std::string plotCurve_;
};

}  // namespace kalmiro
