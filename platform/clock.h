#pragma once

namespace kalmiro {

// The local time of day in seconds since midnight, with its fraction.
double localTimeOfDay();

}  // namespace kalmiro
