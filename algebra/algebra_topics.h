#pragma once

#include <span>

#include "ui/topic.h"

namespace kalmiro {

// The topic table of the ALGEBRA section: `alg1` (items 1..9) and the
// calculators `tr` (item 10).
std::span<const TopicEntry> algebraTopics();

}  // namespace kalmiro
