#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "analysis/curve_discussion.h"
#include "graphics/plot_topics.h"
#include "platform/text_screen.h"
#include "ui/input_mask.h"
#include "ui/topic.h"

namespace kalmiro {

// The curve discussion and Newton's method of the ANALYSIS section, with
// what they keep between pages.
class CurveDiscussionTopics {
 public:
  CurveDiscussionTopics();

  // kudis: input, derivatives, discussion, plot range, plot and table of
  // values in a cycle of six pages. Left with ESC.
  void kudis(TopicContext& topic);
  // iter: the Newton page and up to 30 iterates, repeated until ESC.
  void iter(TopicContext& topic);

 private:
  // A page already computed for an input keeps its screen, shown again
  // while the input stays the same.
  struct KeptScreen {
    std::string signature;
    TextImage image;
  };

  int kudis1(TopicContext& topic);
  int kudis2(TopicContext& topic);
  int kudis3(TopicContext& topic);
  int kudis4(TopicContext& topic);
  int kudis5(TopicContext& topic);
  // The texts of f, a, b, accuracy and angle mode: what the results depend on.
  std::string signature() const;
  // f' and f'' for the current input; false (the error shown) when f has
  // no derivative.
  bool derived(TopicContext& topic);
  // Shows the kept screen of `kept` when it belongs to the current input.
  bool showKept(TopicContext& topic, const KeptScreen& kept);
  void keep(TopicContext& topic, KeptScreen& kept);

  MaskData input_{5, 2};  // f; from; to; accuracy, angle mode; derivatives
  RangePage range_ = makeRangePage();
  MaskData values_{1, 3};  // table of values: from, to, step
  MaskData newton_{2, 1};  // f; x(0)

  std::string f_, f1_, f2_;  // the function and its derivatives, lower case
  std::string derivedFor_;   // the input the derivatives belong to
  KeptScreen derivatives_, discussion_;
  // The zeros, extrema and points of inflection listed by the discussion
  // kept in discussion_, marked on the plot.
  std::array<std::vector<CurvePoint>, 3> listed_;
};

}  // namespace kalmiro
