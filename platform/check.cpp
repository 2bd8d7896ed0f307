/*
 * Reports a failed KALMIRO_CHECK on stderr with its condition and place, then aborts.
 */
#include "platform/check.h"

#include <cstdio>
#include <cstdlib>

namespace kalmiro {

void checkFailed(const char* condition, const char* file, int line) {
  std::fprintf(stderr, "kalmiro: internal check failed: %s (%s:%d)\n", condition, file, line);
  std::abort();
}

}  // namespace kalmiro
