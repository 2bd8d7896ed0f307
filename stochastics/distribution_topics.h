#pragma once

#include "ui/topic.h"

namespace kalmiro {

// Combinatorics and the binomial, hypergeometric and normal distributions.
// Each topic loops until ESC.
class DistributionTopics {
 public:
  // kombi: arrangements, combinations and permutations of k out of n.
  void kombi(TopicContext& topic);
  // bino: the b(k; n; p) probabilities as a histogram and a table.
  void bino(TopicContext& topic);
  // hyper: the h(k; n, m, r) probabilities as a histogram and a table.
  void hyper(TopicContext& topic);
  // nver: density and distribution function of N(mu, sigma^2), a step
  // dialogue of four steps (parameters, plot range, plot, table of values).
  void nver(TopicContext& topic);
};

}  // namespace kalmiro
