#pragma once

#include <span>

#include "ui/topic.h"

namespace kalmiro {

// The statistics topics draw the steep jumps of their curves: a density
// narrower than the sampling step is drawn, not left out.
inline constexpr bool kJoinJumps = true;

// The topic table of the STOCHASTICS section.
std::span<const TopicEntry> stochasticsTopics();

}  // namespace kalmiro
