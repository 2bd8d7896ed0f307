#include "stochastics/regression_topics.h"

#include "data/messages.h"
#include "stochastics/sample_topics.h"

namespace kalmiro {

void RegressionTopics::regres(TopicContext&) {
  raiseMessage(Msg::kEscPressed);
}

}  // namespace kalmiro
