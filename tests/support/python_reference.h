#pragma once

// Runs a reference script of the tests with the first Python interpreter
// that has the modules it needs: the one on the path, else the system's,
// where the Debian packages put NumPy and SymPy.
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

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

// A number for a case file: every digit of the double.
inline std::string exactText(double v) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.17g", v);
  return buffer;
}

// A number of an answer line ("nan" and "inf" included); 0 for a word that
// is no number.
inline double answerNumber(const std::string& word) {
  return std::strtod(word.c_str(), nullptr);
}

// The power of ten of the last digit a shown number text has: -2 for
// "12.25", -6 for "1.2e-5", 0 for a whole number; a shown value is right
// when it is within half of that from the reference.
inline int lastShownPlace(const std::string& text) {
  const size_t e = text.find('e');
  const std::string mantissa = text.substr(0, e);
  const size_t point = mantissa.find('.');
  int place = point == std::string::npos ? 0 : -static_cast<int>(mantissa.size() - point - 1);
  if (e != std::string::npos) place += std::stoi(text.substr(e + 1));
  return place;
}

// What a batch reference run answered: how it ran, and its answer lines
// split into words.
struct ReferenceAnswers {
  PythonRun run = PythonRun::kFailed;
  std::vector<std::vector<std::string>> lines;
};

// Writes `cases` to cases.txt in a fresh folder named `name`, runs `script`
// (a path below the source tree) on it once, and reads its answers.txt.
inline ReferenceAnswers answerCases(const std::string& name, const std::string& script,
                                    const std::string& cases, const std::string& modules) {
  const std::filesystem::path dir = freshDir(name);
  writeFile(dir / "cases.txt", cases);
  ReferenceAnswers answers;
  answers.run =
      runPythonReference(std::string(KALMIRO_SOURCE_DIR) + "/" + script,
                         {(dir / "cases.txt").string(), (dir / "answers.txt").string()}, modules);
  std::istringstream lines(readFile(dir / "answers.txt"));
  for (std::string line; std::getline(lines, line);) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    answers.lines.push_back(std::move(words));
  }
  return answers;
}

}  // namespace kalmiro::testing_support
