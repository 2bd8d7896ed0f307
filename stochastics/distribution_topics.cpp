#include "stochastics/distribution_topics.h"

#include "data/messages.h"

namespace kalmiro {

void DistributionTopics::kombi(TopicContext&) {
  raiseMessage(Msg::kEscPressed);
}

void DistributionTopics::bino(TopicContext&) {
  raiseMessage(Msg::kEscPressed);
}

void DistributionTopics::hyper(TopicContext&) {
  raiseMessage(Msg::kEscPressed);
}

void DistributionTopics::nver(TopicContext&) {
  raiseMessage(Msg::kEscPressed);
}

}  // namespace kalmiro
