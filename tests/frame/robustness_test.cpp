// Seeded random key scripts through every topic of the menu and the
// function-key services: the whole program, in-process, neither crashes nor
// hangs, ends normally, and leaves no temporary file behind; among damaged
// and special files it changes none of them.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "algebra/primes.h"
#include "frame/main_loop.h"
#include "tests/support/child_run.h"
#include "tests/support/files.h"
#include "tests/support/program_keys.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_dir.h"
#include "ui/item_file.h"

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
                       const fs::path& log, const std::vector<std::string>& words = {}) {
  return testing_support::runInChildProcess(scratch, kRunSeconds, [&] {
    int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) ::dup2(fd, 2);
    std::vector<std::string> arguments = words;
    for (const std::string& argument : {std::string("--headless"), std::string("--keys"), script,
                                        std::string("--snap-dir"), snaps.string()})
      arguments.push_back(argument);
    std::ostringstream out;
    int status = runKalmiro(arguments, {}, out, std::cerr);
    std::cerr.flush();
    return status;
  });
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

// What a file is, to tell whether a run changed it: its kind, permissions,
// size and time, and its bytes when it is small enough to compare.
struct FileState {
  mode_t mode = 0;
  off_t size = 0;
  timespec modified{};
  std::string bytes;
  bool operator==(const FileState& o) const {
    return mode == o.mode && size == o.size && modified.tv_sec == o.modified.tv_sec &&
           modified.tv_nsec == o.modified.tv_nsec && bytes == o.bytes;
  }
};

std::map<std::string, FileState> folderState(const fs::path& folder) {
  std::map<std::string, FileState> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    struct stat info {};
    if (::lstat(entry.path().c_str(), &info) != 0) continue;
    FileState state{info.st_mode, info.st_size, info.st_mtim, {}};
    if (S_ISREG(info.st_mode) && info.st_size < (1 << 20))
      state.bytes = testing_support::readFile(entry.path());
    files[entry.path().filename().string()] = state;
  }
  return files;
}

// Damaged and special versions of every file the program reads or writes
// by a fixed name in its folder. KALMIRO.HLP is the program's own index, and
// rebuilding it is allowed.
void plantDamagedFiles(const fs::path& folder) {
  using testing_support::writeFile;
  const fs::path data = findPrimeTableFile().parent_path();
  std::string doc = testing_support::readFile(data / "KALMIRO.DOC");
  ASSERT_GT(doc.size(), 1000u);
  std::string lfDoc;
  for (char c : doc.substr(0, doc.size() * 3 / 5))
    if (c != '\r') lfDoc += c;
  writeFile(folder / "KALMIRO.DOC", lfDoc);
  std::vector<std::string> index;
  for (int i = 0; i < 192; ++i) index.push_back(i % 2 ? "1e300" : std::to_string(doc.size() + i));
  writeFile(folder / "KALMIRO.HLP", encodeItems(index));
  writeFile(folder / "ka.prm", std::string(13084, '\0'));
  writeFile(folder / "KALMIRO.PRN", "../../etc/passwd\n\xff\xfe.drv\n");
  writeFile(folder / "epson.drv", "\x1b\x40 not a driver \xff");
  writeFile(folder / "a.DAT", encodeItems({"1", "2", "3"}).substr(0, 20));
  writeFile(folder / "b.DAT", "not an item stream");
  writeFile(folder / "ro.DAT", encodeItems({"7", "8"}));
  fs::permissions(folder / "ro.DAT", fs::perms::owner_read | fs::perms::group_read);
  writeFile(folder / "KA1.SCR", encodeItems({std::string(3999, 'x')}));
  writeFile(folder / "KA2.SCR", encodeItems({std::string(4000, 'x')}));
  fs::permissions(folder / "KA2.SCR", fs::perms::owner_read);
  writeFile(folder / "temp.txt", "a user's notes\n");
  writeFile(folder / "TEMP.PNG", "a user's picture");
  writeFile(folder / "HELP.TEMP", "a user's file");
  writeFile(folder / "EDIT.TMP", "another user's file");
  // Huge files, sparse so they cost no disk.
  for (const char* name : {"big.DAT", "KA3.SCR"}) {
    std::ofstream(folder / name).close();
    fs::resize_file(folder / name, std::uintmax_t{200} << 20);
  }
  for (const char* name : {"fifo.DAT", "KA4.SCR", "printer.out", "KA1.TXT"})
    ASSERT_EQ(::mkfifo((folder / name).c_str(), 0644), 0) << name;
  fs::create_directory(folder / "dir.DAT");
  fs::create_directory(folder / "KA5.SCR");
  fs::create_directories(folder / "KA1.PNG" / "inside");
}

// Key sequences that reach the files: the data-file dialogues, the screen
// registers, the dumps, the printer, help and the editor.
const std::vector<std::string>& fileKeys() {
  static const std::vector<std::string> keys = {
      "{F4}{Enter}{Enter}{Esc}",
      "{F4}{Right}{Enter}{Enter}{Esc}",
      "{F4}{Right}{Right}{Right}{Enter}{Enter}{Esc}",
      "{F4}{Left}{Enter}{Enter}{Esc}",
      "{F4}{Down}{Enter}{Enter}{Esc}",
      "{F3}ro{Enter}{Enter}{Esc}",
      "{F3}dir{Enter}{Enter}{Esc}",
      "{F3}fifo{Enter}{Enter}{Esc}",
      "{A-F1}{Enter}",
      "{C-F2}{Enter}",
      "{A-F3}{Enter}",
      "{C-F4}{Enter}",
      "{A-F5}{Enter}",
      "{S-F2}{Enter}",
      "{S-F5}{Enter}",
      "{F7}{Enter}",
      "{F8}{Enter}",
      "{F9}{Enter}",
      "{F10}{Enter}",
      "{C-PrtSc}{Enter}",
      "{F1}{PgDn}{PgDn}{Esc}",
      "{F2}{Esc}",
      "{F5}note{Esc}",
  };
  return keys;
}

// Every topic once more, in a folder of damaged and special files, with the
// file keys typed among the random ones: every run ends normally, no file
// the program did not create has changed, and no temporary file is left.
TEST(Robustness, RandomKeysAmongDamagedFiles) {
  const std::vector<MenuTopic> topics = testing_support::menuTopics();
  const fs::path root = testing_support::tempDir("robustness_damaged");
  fs::remove_all(root);
  fs::create_directories(root);
  for (size_t t = 0; t < topics.size(); ++t) {
    const unsigned seed = kFirstSeed + 500 + static_cast<unsigned>(t);
    std::mt19937 random(seed);
    std::string script = testing_support::topicKeys(topics[t]);
    for (int i = 0; i < 4; ++i)
      script += testing_support::randomKeys(random, 8) + fileKeys()[random() % fileKeys().size()];
    script += kBackToMenu;
    for (int i = 0; i < 3; ++i) script += fileKeys()[random() % fileKeys().size()];

    const fs::path scratch = root / ("run" + std::to_string(seed));
    const fs::path snaps = root / ("run" + std::to_string(seed) + "_snaps");
    const fs::path log = root / ("run" + std::to_string(seed) + ".log");
    fs::create_directories(scratch);
    plantDamagedFiles(scratch);
    if (HasFatalFailure()) return;
    const auto before = folderState(scratch);
    // The folder is also the documentation folder: help reads the damaged
    // KALMIRO.DOC and KALMIRO.HLP.
    const std::string failure =
        runProgram(script, scratch, snaps, log, {fs::absolute(scratch).string() + "/"});
    const std::string where = "seed " + std::to_string(seed) + ", first topic " + topics[t].name +
                              "; keys '" + script + "' in " + scratch.string();
    if (!failure.empty()) {
      ADD_FAILURE() << "The program " << failure << "; " << where
                    << "\nThe end of its error output:\n"
                    << lastLines(testing_support::readFile(log), 30);
      continue;
    }
    const auto after = folderState(scratch);
    for (const auto& [name, state] : before) {
      if (name == "KALMIRO.HLP") continue;
      auto found = after.find(name);
      // The printer installation rewrites the setting file by its job, and
      // then with two well-formed lines only.
      static const std::regex setting("(([a-z0-9_]{1,8}\\.drv)?\n){2}");
      if (name == "KALMIRO.PRN" && found != after.end() && found->second != state) {
        EXPECT_TRUE(std::regex_match(found->second.bytes, setting)) << found->second.bytes << where;
        continue;
      }
      EXPECT_TRUE(found != after.end() && found->second == state)
          << name << (found == after.end() ? " was removed; " : " was changed; ") << where;
    }
    for (const auto& [name, state] : after) {
      if (before.contains(name)) continue;
      EXPECT_FALSE(testing_support::isTemporaryFile(name))
          << "Temporary file " << name << " left; " << where;
    }
    if (HasFailure()) return;  // the folder stays for a look until the process ends
    fs::permissions(scratch, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(scratch);
    fs::remove_all(snaps);
    fs::remove(log);
  }
  fs::remove_all(root);
}

}  // namespace
}  // namespace kalmiro
