#pragma once

// A scratch folder of this test process: tests run in parallel processes,
// so each gets folders of its own.
#include <unistd.h>

#include <filesystem>
#include <string>

namespace kalmiro::testing_support {

inline std::filesystem::path tempDir(const std::string& name) {
  return std::filesystem::temp_directory_path() /
         ("kalmiro_" + name + "_" + std::to_string(::getpid()));
}

// A fresh, empty scratch folder of this test process.
inline std::filesystem::path freshDir(const std::string& name) {
  std::filesystem::path dir = tempDir("run_" + name);
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

}  // namespace kalmiro::testing_support
