#pragma once

#include <filesystem>

namespace kalmiro {

// The folder the program's own files (documentation, prime table, window
// module) are looked for in: the folder of the running executable, or in the
// browser the folder the page puts them into. Empty when it cannot be told.
std::filesystem::path programFolder();

}  // namespace kalmiro
