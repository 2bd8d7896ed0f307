#pragma once

#include <span>

#include "ui/topic.h"

namespace kalmiro {

// The topic table of the GEOMETRY section.
std::span<const TopicEntry> geometryTopics();

}  // namespace kalmiro
