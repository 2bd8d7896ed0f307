#include "stochastics/stochastics_topics.h"

#include "stochastics/distribution_topics.h"
#include "stochastics/regression_topics.h"
#include "stochastics/sample_topics.h"

namespace kalmiro {

namespace {

constexpr int kStochastics = 5;

// sto: statistics and regression share their samples (SampleTopics); the
// combinatorics and the distributions keep only their own masks.
const TopicEntry kTopics[] = {
    {kStochastics, 1, nullptr, [](TopicContext& c) { c.module<SampleTopics>().stat(c); }},
    {kStochastics, 2, nullptr, [](TopicContext& c) { c.module<RegressionTopics>().regres(c); }},
    {kStochastics, 3, nullptr, [](TopicContext& c) { c.module<DistributionTopics>().kombi(c); }},
    {kStochastics, 4, nullptr, [](TopicContext& c) { c.module<DistributionTopics>().bino(c); }},
    {kStochastics, 5, nullptr, [](TopicContext& c) { c.module<DistributionTopics>().hyper(c); }},
    {kStochastics, 6, nullptr, [](TopicContext& c) { c.module<DistributionTopics>().nver(c); }},
};

}  // namespace

std::span<const TopicEntry> stochasticsTopics() {
  return kTopics;
}

}  // namespace kalmiro
