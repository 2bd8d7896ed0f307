/*
 * Builds, on the first call only, one table of every topic by appending the section tables in
 * order, from the INFO table to the linear-algebra table; the returned reference stays valid for
 * the rest of the run.
 */
#include "frame/topic_table.h"

#include "algebra/algebra_topics.h"
#include "analysis/analysis_topics.h"
#include "frame/info_topics.h"
#include "geometry/geometry_topics.h"
#include "linalg/linalg_topics.h"
#include "stochastics/stochastics_topics.h"

namespace kalmiro {

const std::vector<TopicEntry>& programTopics() {
  static const std::vector<TopicEntry> table = [] {
    std::vector<TopicEntry> all;
    // One line per section table.
    for (auto section : {infoTopics(), algebraTopics(), geometryTopics(), analysisTopics(),
                         stochasticsTopics(), linalgTopics()})
      all.insert(all.end(), section.begin(), section.end());
    return all;
  }();
  return table;
}

}  // namespace kalmiro
