#pragma once

// Whole-program runs in a child process: a run that hangs is stopped by an
// alarm, a crash ends only the child, and the child's memory is its own.
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "tests/support/program_run.h"

namespace kalmiro::testing_support {

// Runs `work` in a child process whose current folder is `dir`, ended by
// SIGALRM after `seconds`. Returns what went wrong, or "" when `work`
// returned 0.
inline std::string runInChildProcess(const std::filesystem::path& dir, unsigned seconds,
                                     const std::function<int()>& work) {
  std::fflush(nullptr);
  pid_t child = ::fork();
  if (child == 0) {
    ::alarm(seconds);
    CurrentDirectory inside(dir);
    ::_exit(work());
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child) return "could not run a child process";
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM)
    return "hung (no end within " + std::to_string(seconds) + " s)";
  if (WIFSIGNALED(status)) return "crashed with signal " + std::to_string(WTERMSIG(status));
  if (WEXITSTATUS(status) != 0)
    return "ended with exit status " + std::to_string(WEXITSTATUS(status));
  return {};
}

}  // namespace kalmiro::testing_support
