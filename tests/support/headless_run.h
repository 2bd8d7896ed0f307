#pragma once

// Runs the real kalmiro executable from a test, for what only the executable
// shows: its exit status and standard error as a process. Screen tests run
// the program in-process through tests/support/program_run.h.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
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

}  // namespace kalmiro::testing_support
