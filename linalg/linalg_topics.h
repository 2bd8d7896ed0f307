#pragma once

#include <span>

#include "ui/topic.h"

namespace kalmiro {

// The topic table of the LIN. ALGEBRA section.
std::span<const TopicEntry> linalgTopics();

}  // namespace kalmiro
