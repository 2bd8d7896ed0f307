#include "geometry/triangle_topics.h"

#include "data/messages.h"

namespace kalmiro {

// Placeholders until the triangle topics are built: each says "No solution".
void TriangleTopics::drei1(TopicContext&) {
  raiseMessage(Msg::kNoSolution);
}
void TriangleTopics::drei2(TopicContext&) {
  raiseMessage(Msg::kNoSolution);
}
void TriangleTopics::drei3(TopicContext&) {
  raiseMessage(Msg::kNoSolution);
}

}  // namespace kalmiro
