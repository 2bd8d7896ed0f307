#include "algebra/divisibility_topics.h"

namespace kalmiro {

// Placeholders until the topics are written: each returns to the menu.
void DivisibilityTopics::ggt_kgv(TopicContext&) {}
void DivisibilityTopics::dio(TopicContext&) {}
void DivisibilityTopics::pyth(TopicContext&) {}

}  // namespace kalmiro
