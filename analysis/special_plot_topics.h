#pragma once

#include <string>
#include <vector>

#include "analysis/special_plots.h"
#include "graphics/plot_topics.h"
#include "ui/input_mask.h"
#include "ui/topic.h"

namespace kalmiro {

// Four plotters of the ANALYSIS section, each a cycle of three pages (its
// input page, its own plot-range page, the plot), with the pages they keep
// between visits.
class SpecialPlotTopics {
 public:
  SpecialPlotTopics();

  // aplot: a function defined piecewise by up to five formulas on intervals
  // with open or closed ends.
  void aplot(TopicContext& topic);
  // schar: a family of curves f(x,k) for a list or a range of k.
  void schar(TopicContext& topic);
  // para: a curve in parametric form x(k), y(k).
  void para(TopicContext& topic);
  // reihe: partial sums of f(x,k) over up to three ranges of k.
  void reihe(TopicContext& topic);

 private:
  int aplot1(TopicContext& topic);
  int aplot2(TopicContext& topic);
  int schar1(TopicContext& topic);
  int schar2(TopicContext& topic);
  int para1(TopicContext& topic);
  int para2(TopicContext& topic);
  int reihe1(TopicContext& topic);
  int reihe2(TopicContext& topic);

  // schar3: one member of the family, its legend line on the split screen,
  // and the look of the next member.
  void schar3(TopicContext& topic, PlotTools& tools, const std::string& f, int distinction,
              int& line, double k, MemberLook& look, std::vector<std::string>& legend);

  MaskData pieces_{10, 5};  // f1..f5; then per piece a, b, type, ends drawn, colour
  RangePage piecesRange_ = makeRangePage();
  MaskData family_{6, 1};  // f(x,k), list, from, to, step, distinction
  RangePage familyRange_ = makeRangePage();
  MaskData curve_{4, 1};  // x(k), y(k), from, to
  RangePage curveRange_ = makeRangePage();
  MaskData series_{4, 3};  // f(x,k); then per row k1, k2, dy
  RangePage seriesRange_ = makeRangePage();
};

}  // namespace kalmiro
