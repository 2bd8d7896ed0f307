#pragma once

// Runs the real kalmiro executable from a test and reads what it left behind:
// snaps of the text screen, files it wrote, its exit status and stderr.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

namespace kalmiro::testing_support {

// Runs the executable with `arguments` (already quoted for the shell) in the
// folder `workDir` (the current one when empty) and returns its exit status;
// stderr goes to `errors`.
inline int runKalmiroExe(const std::string& arguments, std::string* errors = nullptr,
                         const std::filesystem::path& workDir = {}) {
  std::filesystem::path errFile = tempDir("cli_stderr.txt");
  std::string command =
      std::string(KALMIRO_EXE) + " " + arguments + " > /dev/null 2> " + errFile.string();
  if (!workDir.empty()) command = "cd '" + workDir.string() + "' && " + command;
  int status = std::system(command.c_str());
  if (errors != nullptr) *errors = readFile(errFile);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A fresh, empty scratch folder of this test process.
inline std::filesystem::path freshDir(const std::string& name) {
  std::filesystem::path dir = tempDir("run_" + name);
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// Types `keys` into the program in the folder `dir` (a fresh folder named
// after `name` when empty), with snaps written there; expects exit status 0
// and returns the folder.
inline std::filesystem::path runScript(const std::string& name, const std::string& keys,
                                       std::filesystem::path dir = {}) {
  if (dir.empty()) dir = freshDir(name);
  EXPECT_EQ(runKalmiroExe("--headless --keys '" + keys + "' --snap-dir .", nullptr, dir), 0)
      << keys;
  return dir;
}

// Rows first..last (from 1) of a snap text, each with its line end.
inline std::string screenRows(const std::string& text, int first, int last) {
  std::istringstream in(text);
  std::string line, out;
  for (int row = 1; std::getline(in, line); ++row)
    if (row >= first && row <= last) out += line + "\n";
  return out;
}

}  // namespace kalmiro::testing_support
