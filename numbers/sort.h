#pragma once

#include <vector>

#include "platform/poll.h"

namespace kalmiro {

// In-place ascending quicksort with the middle pivot; `poll` runs at every
// partition step so a waiting ESC can abort a long sort. Sorted or equal
// input keeps the recursion depth logarithmic.
void sortNumbers(std::vector<double>& list, const Poll& poll = {});

}  // namespace kalmiro
