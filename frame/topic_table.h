#pragma once

#include <vector>

#include "ui/topic.h"

namespace kalmiro {

// Every topic of the program: the section tables one after the other. A menu
// position without a line says "Not available".
const std::vector<TopicEntry>& programTopics();

}  // namespace kalmiro
