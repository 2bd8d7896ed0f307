#include "geometry/space_topics.h"

namespace kalmiro {

// Placeholder bodies: the topics are being built.
SpaceTopics::SpaceTopics() = default;
void SpaceTopics::ebene(TopicContext&) {}
void SpaceTopics::kugel(TopicContext&) {}
void SpaceTopics::xg(TopicContext&) {}
void SpaceTopics::xe(TopicContext&) {}
void SpaceTopics::xk(TopicContext&) {}
void SpaceTopics::xek(TopicContext&) {}

}  // namespace kalmiro
