#pragma once

#include <span>
#include <string>
#include <vector>

#include "graphics/plot_topics.h"
#include "stochastics/distributions.h"
#include "ui/input_mask.h"
#include "ui/topic.h"

namespace kalmiro {

// Combinatorics and the binomial, hypergeometric and normal distributions.
// Each topic loops until ESC.
class DistributionTopics {
 public:
  DistributionTopics();

  // kombi: arrangements, combinations and permutations of k out of n.
  void kombi(TopicContext& topic);
  // bino: the b(k; n; p) probabilities as a histogram and a table.
  void bino(TopicContext& topic);
  // hyper: the h(k; n, m, r) probabilities as a histogram and a table.
  void hyper(TopicContext& topic);
  // nver: density and distribution function of N(mu, sigma^2), a step
  // dialogue of four steps (parameters, plot range, plot, table of values).
  void nver(TopicContext& topic);

 private:
  // histo: the character histogram of P(0..N) and its table over a range,
  // asked for in `range` when N > 16, with the sum over that range.
  void histo(TopicContext& topic, std::span<const double> p, int mode, MaskData& range);
  // Steps 1, 3 and 4 of nver; each returns the key that left it.
  int nver1(TopicContext& topic);
  int nver3(TopicContext& topic);
  int nver4(TopicContext& topic);
  // The range, result lines and formula texts of the current mu and sigma.
  void setNormal(double mu, double sigma);

  MaskData kombi_{1, 2};       // n, k
  MaskData bino_{1, 2};        // n, p
  MaskData hyper_{1, 3};       // n, m, r
  MaskData binoRange_{1, 2};   // k-min, k-max
  MaskData hyperRange_{1, 2};  // k-min, k-max
  MaskData normal_{1, 2};      // mu, sigma
  RangePage normalRange_ = makeRangePage();
  MaskData normalTable_{1, 3};  // from, to, step
  std::vector<std::string> normalResults_;
  NormalTexts normalTexts_;
};

}  // namespace kalmiro
