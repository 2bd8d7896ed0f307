// Seeded random key scripts through every topic of the menu and the
// function-key services: the whole program, in-process, neither crashes nor
// hangs, ends normally, and leaves no temporary file behind.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "frame/main_loop.h"
#include "tests/support/files.h"
#include "tests/support/program_keys.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_dir.h"

namespace kalmiro {
namespace {

namespace fs = std::filesystem;
using testing_support::MenuTopic;

constexpr unsigned kFirstSeed = 1000;
// Random keys typed into the topic a run starts with, and into the one it
// moves on to.
constexpr int kKeysPerTopic = 30;
// The longest a run may take before it counts as hung; far above what a run
// takes in the sanitizer build.
constexpr unsigned kRunSeconds = 30;
// ESC lets the program drop the keys typed ahead of it; a snap is never
// typed ahead, so each ESC that leads back to the menu ends with one.
constexpr const char* kBackToMenu = "{Esc}{snap menu}{Esc}{snap menu}{Esc}{snap menu}";

TEST(TemporaryFileNames, AreRecognised) {
  for (const char* name : {"HELP.TEMP", "EDIT.TMP", "x.tmp", "TEMP.PCX", "temp.txt", "TEMP.PNG",
                           "ab.DAT.~1234", "KA3.SCR.~77", "PRIM.TXT.~5"})
    EXPECT_TRUE(testing_support::isTemporaryFile(name)) << name;
  for (const char* name :
       {"ab.DAT", "KA1.TXT", "KA2.PCX", "printer.out", "PRIM.TXT", "x.~", "TEMPO.DAT", ".tmp"})
    EXPECT_FALSE(testing_support::isTemporaryFile(name)) << name;
}

// Runs the program on `script` in a child process whose current folder is
// `scratch`; its stderr (sanitizer reports included) goes to `log`. Returns
// what went wrong, or "" when the run ended normally.
std::string runProgram(const std::string& script, const fs::path& scratch, const fs::path& snaps,
                       const fs::path& log) {
  testing_support::CurrentDirectory inScratch(scratch);
  std::fflush(nullptr);
  pid_t child = ::fork();
  if (child == 0) {
    int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) ::dup2(fd, 2);
    ::alarm(kRunSeconds);
    std::ostringstream out;
    int status = runKalmiro({"--headless", "--keys", script, "--snap-dir", snaps.string()}, {}, out,
                            std::cerr);
    std::cerr.flush();
    ::_exit(status);
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child) return "could not run a child process";
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM)
    return "hung (no end within " + std::to_string(kRunSeconds) + " s)";
  if (WIFSIGNALED(status)) return "crashed with signal " + std::to_string(WTERMSIG(status));
  if (WEXITSTATUS(status) != 0)
    return "ended with exit status " + std::to_string(WEXITSTATUS(status));
  return {};
}

std::string lastLines(const std::string& text, size_t count) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::string out;
  for (size_t i = lines.size() > count ? lines.size() - count : 0; i < lines.size(); ++i)
    out += lines[i] + "\n";
  return out;
}

// Each run starts one menu topic, types random keys, goes back to the menu,
// starts another topic and types more random keys. Every topic of the menu
// tables starts one run, so a new topic is covered as soon as the menu has it.
TEST(Robustness, RandomKeysThroughEveryTopic) {
  const std::vector<MenuTopic> topics = testing_support::menuTopics();
  ASSERT_GT(topics.size(), 1u);
  const fs::path root = testing_support::tempDir("robustness");
  fs::remove_all(root);
  fs::create_directories(root);
  size_t keysTyped = 0;
  for (size_t t = 0; t < topics.size(); ++t) {
    const unsigned seed = kFirstSeed + static_cast<unsigned>(t);
    std::mt19937 random(seed);
    const MenuTopic& next = topics[random() % topics.size()];
    const std::string script = testing_support::topicKeys(topics[t]) +
                               testing_support::randomKeys(random, kKeysPerTopic) + kBackToMenu +
                               testing_support::topicKeys(next) +
                               testing_support::randomKeys(random, kKeysPerTopic);
    keysTyped += parseKeyScript(script).steps.size();

    const fs::path scratch = root / ("run" + std::to_string(seed));
    const fs::path snaps = root / ("run" + std::to_string(seed) + "_snaps");
    const fs::path log = root / ("run" + std::to_string(seed) + ".log");
    fs::create_directories(scratch);
    const std::string failure = runProgram(script, scratch, snaps, log);
    const std::string where =
        "seed " + std::to_string(seed) + ", first topic " + std::to_string(topics[t].section) +
        "/" + std::to_string(topics[t].item) + " (" + topics[t].name +
        "); in an empty folder run kalmiro --headless --keys '" + script + "'";
    if (!failure.empty()) {
      ADD_FAILURE() << "The program " << failure << "; " << where << "\nIts last screen is in "
                    << snaps << "; the end of its error output:\n"
                    << lastLines(testing_support::readFile(log), 30);
      continue;
    }
    for (const auto& entry : fs::directory_iterator(scratch)) {
      const std::string name = entry.path().filename().string();
      EXPECT_FALSE(testing_support::isTemporaryFile(name))
          << "Temporary file " << name << " left; " << where;
    }
    fs::remove_all(scratch);
    fs::remove_all(snaps);
    fs::remove(log);
  }
  if (!HasFailure()) fs::remove_all(root);
  std::cout << "typed " << keysTyped << " keys in " << topics.size() << " runs"
            << ", some typed ahead\n";
}

}  // namespace
}  // namespace kalmiro
