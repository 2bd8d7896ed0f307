#pragma once

// Whole files as byte strings.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace kalmiro::testing_support {

// The bytes of a file; empty when it cannot be read.
inline std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Creates or replaces a file with exactly these bytes.
inline void writeFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace kalmiro::testing_support
