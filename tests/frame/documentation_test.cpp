// The documentation file and its index as the program meets them at start-up:
// a documentation folder given relative to the current one, FIFOs under their
// names, and an installation folder the program cannot write.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "data/doc_assembly.h"
#include "tests/support/files.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_dir.h"

namespace kalmiro {
namespace {

namespace fs = std::filesystem;

using testing_support::freshDir;
using testing_support::ProgramRun;
using testing_support::readSnaps;
using testing_support::runProgram;
using testing_support::snapRow;
using testing_support::writeFile;

// ALGEBRA item 1, the prime numbers, has this help text.
constexpr const char* kPrimeHelp = "help for the prime numbers";
// Keys: into ALGEBRA item 1 and its help.
constexpr const char* kToPrimeHelp = "{Right}{Enter}{F2}{snap help}{Esc}";

// A documentation folder `folder` holding KALMIRO.DOC, without index.
void makeDocFolder(const fs::path& folder) {
  fs::create_directories(folder);
  writeFile(folder / "KALMIRO.DOC", assembleDoc({{"21", std::string(kPrimeHelp) + "\n"}}));
}

// Columns 6..31 of a snap row, where a help page shows kPrimeHelp.
std::string helpText(const std::string& row) {
  return row.size() > 5 ? row.substr(5, 26) : row;
}

std::vector<std::string> names(const fs::path& folder) {
  std::vector<std::string> found;
  for (const auto& entry : fs::directory_iterator(folder))
    found.push_back(entry.path().filename().string());
  std::sort(found.begin(), found.end());
  return found;
}

// A folder typed relative to the current one is found as typed, and its index
// is written beside its documentation.
TEST(DocumentationFolder, RelativeFolderWordsFindTheDocumentation) {
  const std::vector<std::vector<std::string>> cases = {
      {"docs/"}, {"./docs/"}, {"ega", "docs/"}, {"docs/", "off"}, {"../run_up/docs/"}};
  for (const auto& words : cases) {
    const fs::path dir = freshDir("up");
    makeDocFolder(dir / "docs");
    ProgramRun run = runProgram(dir, kToPrimeHelp, words);
    const std::string said = words.front() + (words.size() > 1 ? " " + words.back() : "");
    ASSERT_EQ(run.status, 0) << said << ": " << run.err;
    EXPECT_EQ(helpText(run.row("help", 4)), kPrimeHelp) << said;
    EXPECT_TRUE(fs::is_regular_file(dir / "docs" / "KALMIRO.HLP")) << said;
  }
}

// Runs the executable in `dir` as `kalmiro WORDS --headless --keys KEYS
// --snap-dir snaps`, behind `prefix` (another user, say); `timeout` turns a
// run that hangs into status 124. Returns the exit status; the snaps are in
// dir/snaps.
int runExe(const fs::path& dir, const std::string& words, const std::string& keys,
           const std::string& prefix = "") {
  fs::create_directories(dir / "snaps");
  const std::string command = "cd '" + dir.string() + "' && " + prefix + " timeout 30 " +
                              KALMIRO_EXE + " " + words + " --headless --keys '" + keys +
                              "' --snap-dir snaps > /dev/null 2>&1";
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A FIFO under the name of the documentation or its index is never opened
// for reading, so nothing waits for a writer, and is never replaced.
TEST(DocumentationFolder, FifosNeitherHangTheProgramNorGetReplaced) {
  const struct {
    const char* fifo;
    const char* startMessage;  // row 13 at start-up; nullptr: no box
    const char* helpMessage;   // row 13 after F2; nullptr: the help page
  } cases[] = {
      {"KALMIRO.HLP", nullptr, nullptr},
      {"KALMIRO.DOC", "Wrong file type", "Wrong file type"},
  };
  for (const auto& c : cases) {
    const fs::path dir = freshDir("fifo");
    makeDocFolder(dir / "docs");
    fs::remove(dir / "docs" / c.fifo);
    ASSERT_EQ(::mkfifo((dir / "docs" / c.fifo).c_str(), 0644), 0);
    const std::string keys = std::string(c.startMessage ? "{snap start}{Enter}" : "") +
                             "{snap menu}{Right}{Enter}{F2}{snap help}{Esc}";
    ASSERT_EQ(runExe(dir, "docs/", keys), 0) << c.fifo;
    auto snaps = readSnaps(dir / "snaps");
    if (c.startMessage) {
      EXPECT_NE(snapRow(snaps["start"], 13).find(c.startMessage), std::string::npos)
          << c.fifo << ": " << snapRow(snaps["start"], 13);
    }
    EXPECT_NE(snaps["menu"].find("Vers. 7.1"), std::string::npos) << c.fifo;
    EXPECT_EQ(snaps["menu"].find("┌"), std::string::npos) << c.fifo << ": a box at start-up";
    if (c.helpMessage) {
      EXPECT_NE(snapRow(snaps["help"], 13).find(c.helpMessage), std::string::npos)
          << c.fifo << ": " << snapRow(snaps["help"], 13);
    } else {
      EXPECT_EQ(helpText(snapRow(snaps["help"], 4)), kPrimeHelp) << c.fifo;
    }
    struct stat info {};
    ASSERT_EQ(::lstat((dir / "docs" / c.fifo).c_str(), &info), 0) << c.fifo;
    EXPECT_TRUE(S_ISFIFO(info.st_mode)) << c.fifo << " was replaced";
    EXPECT_EQ(names(dir / "docs").size(), 1u + (c.fifo == std::string("KALMIRO.DOC") ? 0 : 1))
        << c.fifo;
  }
}

// An installation folder the program cannot write: the index is built in
// memory at every start, without a message box that would take the first key,
// and nothing is left in the folder. Root writes anywhere, so a root test
// runs the program as the unprivileged user "nobody".
TEST(DocumentationFolder, ReadOnlyInstallationStartsWithoutAMessage) {
  std::string prefix;
  if (::geteuid() == 0) {
    if (std::system("command -v setpriv > /dev/null 2>&1") != 0)
      GTEST_SKIP() << "running as root without setpriv to become another user";
    prefix = "setpriv --reuid=65534 --regid=65534 --clear-groups";
  }
  const fs::path dir = freshDir("readonly");
  makeDocFolder(dir / "docs");
  fs::create_directories(dir / "snaps");
  fs::permissions(dir / "snaps", fs::perms::all);
  fs::permissions(dir / "docs", fs::perms::owner_read | fs::perms::owner_exec |
                                    fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
  for (int start = 1; start <= 2; ++start) {
    // The first key already moves the menu.
    ASSERT_EQ(runExe(dir, "docs/", "{Right}{snap menu}{Enter}{F2}{snap help}{Esc}", prefix), 0);
    auto snaps = readSnaps(dir / "snaps");
    EXPECT_NE(snapRow(snaps["menu"], 12).find("Prime Factorization"), std::string::npos)
        << "start " << start << ":\n"
        << snaps["menu"];
    EXPECT_EQ(snaps["menu"].find("Device not available"), std::string::npos) << start;
    EXPECT_EQ(helpText(snapRow(snaps["help"], 4)), kPrimeHelp) << start;
    EXPECT_EQ(names(dir / "docs"), std::vector<std::string>{"KALMIRO.DOC"}) << start;
  }
  fs::permissions(dir / "docs", fs::perms::owner_all, fs::perm_options::add);
}

}  // namespace
}  // namespace kalmiro
