/*
 * Finds the running program's folder from the Linux /proc/self/exe link, or returns an empty path
 * on error.
 */
#include "platform/program_folder.h"

#include <system_error>

namespace kalmiro {

std::filesystem::path programFolder() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : exe.parent_path();
}

}  // namespace kalmiro
