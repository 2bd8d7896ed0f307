#pragma once

#include <span>

#include "ui/topic.h"

namespace kalmiro {

// The topic table of the STOCHASTICS section.
std::span<const TopicEntry> stochasticsTopics();

}  // namespace kalmiro
