/*
 * Splits the system clock into whole seconds for localtime_r, then adds back the sub-second
 * remainder, giving local seconds since midnight.
 */
#include "platform/clock.h"

#include <chrono>
#include <ctime>

namespace kalmiro {

double localTimeOfDay() {
  auto now = std::chrono::system_clock::now();
  std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  double fraction =
      std::chrono::duration<double>(now - std::chrono::system_clock::from_time_t(seconds)).count();
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + fraction;
}

}  // namespace kalmiro
