#pragma once

#include <span>

#include "ui/topic.h"

namespace kalmiro {

// The topic table of the ANALYSIS section; its entry step `ana` starts every
// topic in radians.
std::span<const TopicEntry> analysisTopics();

}  // namespace kalmiro
