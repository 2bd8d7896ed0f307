#include "geometry/plane_topics.h"

#include "data/messages.h"

namespace kalmiro {

// Placeholders until the plane topics are built: each says "No solution".
void PlaneTopics::vielecke(TopicContext&) {
  raiseMessage(Msg::kNoSolution);
}
void PlaneTopics::abb(TopicContext&) {
  raiseMessage(Msg::kNoSolution);
}
void PlaneTopics::koSys(TopicContext&) {
  raiseMessage(Msg::kNoSolution);
}

}  // namespace kalmiro
