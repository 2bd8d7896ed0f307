#pragma once

#include "ui/topic.h"

namespace kalmiro {

// The regression topic: a step dialogue of six steps over the regression
// sample of SampleTopics (selection, page entry, model, plot range, fit and
// plot, results with the table of values) until ESC.
class RegressionTopics {
 public:
  void regres(TopicContext& topic);
};

}  // namespace kalmiro
