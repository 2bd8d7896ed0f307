#include "stochastics/sample_topics.h"

#include "data/messages.h"

namespace kalmiro {

void SampleTopics::stat(TopicContext&) {
  raiseMessage(Msg::kEscPressed);
}

int SampleTopics::rg1(TopicContext&) {
  raiseMessage(Msg::kEscPressed);
}

int SampleTopics::rg2(TopicContext&, int) {
  raiseMessage(Msg::kEscPressed);
}

}  // namespace kalmiro
