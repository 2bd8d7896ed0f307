#pragma once

// Runs a reference script of the tests with the first Python interpreter
// that has the modules it needs: the one on the path, else the system's,
// where the Debian packages put NumPy and SymPy.
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace kalmiro::testing_support {

enum class PythonRun { kDone, kNoPython, kFailed };

// Runs `script` (a path) with `args`; `modules` is the import line's list,
// e.g. "numpy, sympy". kNoPython when no interpreter imports them.
inline PythonRun runPythonReference(const std::string& script, const std::vector<std::string>& args,
                                    const std::string& modules = "numpy") {
  std::string command = "for p in python3 /usr/bin/python3; do \"$p\" -c 'import " + modules +
                        "' 2>/dev/null && exec \"$p\" '" + script + "'";
  for (const std::string& arg : args) command += " '" + arg + "'";
  command += "; done; exit 77";
  const int status = std::system(command.c_str());
  if (WIFEXITED(status) && WEXITSTATUS(status) == 77) return PythonRun::kNoPython;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? PythonRun::kDone : PythonRun::kFailed;
}

}  // namespace kalmiro::testing_support
