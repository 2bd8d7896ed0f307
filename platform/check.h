#pragma once

// KALMIRO_CHECK(condition) guards an index where a wrong value would read or
// write outside a buffer (text grid, framebuffer, field table). It stays on
// in release builds: a failed check names the condition and its place on
// stderr and aborts, instead of corrupting memory.
#define KALMIRO_CHECK(condition) \
  ((condition) ? static_cast<void>(0) : ::kalmiro::checkFailed(#condition, __FILE__, __LINE__))

namespace kalmiro {

[[noreturn]] void checkFailed(const char* condition, const char* file, int line);

}  // namespace kalmiro
