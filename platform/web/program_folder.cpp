#include "platform/program_folder.h"

namespace kalmiro {

// The page puts the documentation and the prime table here before the
// program starts.
std::filesystem::path programFolder() {
  return "/kalmiro";
}

}  // namespace kalmiro
