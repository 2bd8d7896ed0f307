#pragma once

#include <string_view>
#include <vector>

#include "stochastics/statistics.h"
#include "ui/input_mask.h"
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
  SampleTopics();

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

  // file_in / file_out: load and save the pages of the statistics sample
  // (kind "st") or the regression sample ("rg") as NAME.ST / NAME.RG in the
  // current directory.
  void file_in(TopicContext& topic, std::string_view kind);
  void file_out(TopicContext& topic, std::string_view kind);

  // Sets the page count P (1..4), shared by both samples.
  void setPageCount(int count) {
    pageCount_ = count < 1 ? 1 : count > kSamplePages ? kSamplePages : count;
  }
  // Takes the values of the pages in use as the entry cuts them; false
  // (sample unchanged) when fewer than two are left.
  bool takeSample(SampleKind kind);
  // The result page of the statistics sample with its histogram, drawn
  // without waiting for a key; nothing for an empty sample.
  void showStatistics(TopicContext& topic);
  // The statistics sample after the last page entry: cut after its last
  // non-zero value; empty before any.
  const std::vector<double>& sample() const { return sample_; }
  // Page p (1..4) of either sample: 64 lines of 1 field, 48 lines of 2.
  const MaskData& page(SampleKind kind, int p) const;
  MaskData& page(SampleKind kind, int p);

 private:
  int stat1(TopicContext& topic);
  int stat2(TopicContext& topic, int lastKey);
  int stat3(TopicContext& topic);
  // The selection step of either topic on its mask; returns the key.
  int selection(TopicContext& topic, SampleKind kind);
  // The page entry of either sample; returns the key that left the last
  // page.
  int pageEntry(TopicContext& topic, SampleKind kind, int lastKey);

  int pageCount_ = 1;
  std::vector<MaskData> statisticsPages_;
  std::vector<MaskData> regressionPages_;
  MaskData statisticsSelection_{2, 1};  // selection, class length
  MaskData regressionSelection_{1, 1};  // selection
  double classLength_ = 1;
  std::vector<double> sample_;
  std::vector<SamplePoint> points_;
};

}  // namespace kalmiro
