#pragma once

// Scratch folders of this test process: tests run in parallel processes, so
// each process gets a root folder of its own, removed when the process ends.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace kalmiro::testing_support {

// The root of this process's scratch folders. Only the process that made
// it removes it: children forked by a test end without touching it.
inline const std::filesystem::path& tempRoot() {
  struct Root {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("kalmiro_tests_" + std::to_string(::getpid()));
    pid_t owner = ::getpid();
    Root() { std::filesystem::create_directories(path); }
    ~Root() {
      if (::getpid() != owner) return;
      std::error_code ignored;
      // Tests may leave read-only folders behind; open them up first.
      for (auto it = std::filesystem::recursive_directory_iterator(path, ignored);
           it != std::filesystem::recursive_directory_iterator(); it.increment(ignored))
        if (it->is_directory(ignored) && !it->is_symlink(ignored))
          std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                       std::filesystem::perm_options::add, ignored);
      std::filesystem::remove_all(path, ignored);
    }
  };
  static Root root;
  return root.path;
}

inline std::filesystem::path tempDir(const std::string& name) {
  return tempRoot() / name;
}

// A fresh, empty scratch folder of this test process.
inline std::filesystem::path freshDir(const std::string& name) {
  std::filesystem::path dir = tempDir("run_" + name);
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

}  // namespace kalmiro::testing_support
