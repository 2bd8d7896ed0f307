#pragma once

#include <vector>

#include "ui/topic.h"

namespace kalmiro {

// One point of a regression sample, as entered (before any displacement or
// stretching).
struct SamplePoint {
  double x = 0;
  double y = 0;
};

// The samples of the STOCHASTICS section and the statistics topic. The
// statistics sample (up to 256 values) and the regression sample (up to 192
// points) keep their page texts, their values and the common page count for
// the whole run; both topics load and save them as sample files.
class SampleTopics {
 public:
  // stat: the statistics topic, a step dialogue of three steps (selection,
  // page entry, results with the histogram) until ESC.
  void stat(TopicContext& topic);

  // rg1: step 1 of the regression topic: the selection mask (load, enter
  // 1..4 pages, save). Returns the key that ended the step.
  int rg1(TopicContext& topic);
  // rg2: step 2 of the regression topic: the page entry of the points,
  // starting on the last page when `lastKey` is PgUp. Returns the key that
  // ended the step.
  int rg2(TopicContext& topic, int lastKey);
  // The regression sample after the last page entry or load: at least two
  // points, cut after the last point that is not (0, 0); empty before any.
  const std::vector<SamplePoint>& points() const { return points_; }

 private:
  std::vector<SamplePoint> points_;
};

}  // namespace kalmiro
