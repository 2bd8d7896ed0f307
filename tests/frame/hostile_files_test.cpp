// Data and screen files the user did not make with the program, met through
// the real program: FIFOs, directories, huge and write-protected files under
// the names the file services use. Each ends in a message and the screen as
// it was, never a hang, a huge allocation or a replaced file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>

#include "frame/main_loop.h"
#include "tests/support/child_run.h"
#include "tests/support/program_keys.h"
#include "tests/support/program_run.h"
#include "ui/item_file.h"

namespace kalmiro {
namespace {

namespace fs = std::filesystem;
using testing_support::freshDir;
using testing_support::ProgramRun;
using testing_support::readFile;
using testing_support::runProgram;

constexpr const char* kPrimeMask = "{Right}{Enter}";
// Far above what a run takes in the sanitizer build; a run still going then
// waits for a file that never comes.
constexpr unsigned kRunSeconds = 30;
// The most a run may add to its peak memory: far above what the program
// needs, far below a huge file read whole.
constexpr long kMostGrowthKb = 64 * 1024;

// The peak resident memory of this process in kB, or -1.
long peakKb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

struct ChildRun {
  std::string failure;  // what went wrong, "" when the run ended normally
  long growthKb = -1;   // what the run added to the peak memory, -1 when unknown
  std::map<std::string, std::string> snaps;

  const std::string& snap(const std::string& name) const {
    static const std::string kNone;
    auto found = snaps.find(name);
    if (found != snaps.end()) return found->second;
    ADD_FAILURE() << "no snap \"" << name << "\"";
    return kNone;
  }
  std::string row(const std::string& name, int r) const {
    return testing_support::snapRow(snap(name), r);
  }
};

// Types `keys` into the program in a child process with `dir` as its current
// directory, so a run that hangs is stopped and its memory is its own.
ChildRun runInChild(const fs::path& dir, const std::string& keys) {
  const fs::path snaps = dir / "snaps";
  fs::remove_all(snaps);
  int pipe[2];
  ChildRun run;
  if (::pipe(pipe) != 0) {
    run.failure = "no pipe";
    return run;
  }
  run.failure = testing_support::runInChildProcess(dir, kRunSeconds, [&] {
    ::close(pipe[0]);
    // The peak so far is the test process's own; start it again from here.
    long growth = -1;
    bool reset = static_cast<bool>(std::ofstream("/proc/self/clear_refs") << "5");
    long before = peakKb();
    std::ostringstream out, err;
    int status =
        runKalmiro({"--headless", "--keys", keys, "--snap-dir", snaps.string()}, {}, out, err);
    if (reset && before >= 0) growth = peakKb() - before;
    if (::write(pipe[1], &growth, sizeof growth) != sizeof growth) status = 3;
    return status;
  });
  // The child has ended, so the pipe holds all it wrote.
  ::close(pipe[1]);
  if (::read(pipe[0], &run.growthKb, sizeof run.growthKb) != sizeof run.growthKb) run.growthKb = -1;
  ::close(pipe[0]);
  run.snaps = testing_support::readSnaps(snaps);
  return run;
}

void makeFifo(const fs::path& path) {
  ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0) << path;
}

// A file of `bytes` bytes that takes no room on the disk.
void makeSparse(const fs::path& path, std::uintmax_t bytes) {
  std::ofstream(path, std::ios::binary) << "KALMIRO ITEMS\n";
  fs::resize_file(path, bytes);
}

// Loading a screen or data file that is a FIFO, a directory or far too large
// shows "Wrong file type"; the key after it gives back the screen as it was
// before the load key, and the run adds no more than a little memory.
TEST(HostileFiles, LoadingWhatIsNoFileOfOursGivesAMessage) {
  struct Case {
    const char* what;
    std::function<void()> make;
    const char* before;  // keys up to the screen the load key is typed on
    const char* load;
  } cases[] = {
      {"FIFO KA1.SCR, Alt F1", [] { makeFifo("KA1.SCR"); }, "{F5}x", "{A-F1}"},
      {"FIFO KA1.SCR, Ctrl F1", [] { makeFifo("KA1.SCR"); }, "{F5}x", "{C-F1}"},
      {"directory KA1.SCR", [] { fs::create_directory("KA1.SCR"); }, "{F5}x", "{A-F1}"},
      {"100 MB KA1.SCR", [] { makeSparse("KA1.SCR", 100u << 20); }, "{F5}x", "{A-F1}"},
      {"200 MB data file", [] { makeSparse("big.DAT", 200u << 20); }, "{F4}", "{Enter}"},
  };
  for (const Case& c : cases) {
    const fs::path dir = freshDir("hostile_load");
    {
      testing_support::CurrentDirectory inside(dir);
      c.make();
    }
    ChildRun r = runInChild(dir, std::string(kPrimeMask) + c.before + "{snap before}" + c.load +
                                     "{snap shown}{Enter}{snap after}{Esc}{Esc}");
    ASSERT_EQ(r.failure, "") << c.what;
    EXPECT_NE(r.row("shown", 13).find("Wrong file type"), std::string::npos)
        << c.what << ": " << r.row("shown", 13);
    EXPECT_EQ(r.snap("after"), r.snap("before")) << c.what;
    if (r.growthKb < 0) {
      ADD_FAILURE() << c.what << ": the peak memory of a run cannot be measured here";
    } else {
      EXPECT_LT(r.growthKb, kMostGrowthKb) << c.what;
    }
  }
}

// A FIFO or a directory named like a data file is not listed by F4. Saving
// over it is refused, and loading it by the name chosen last (after "No files
// found") is too; the mask keeps its texts.
TEST(HostileFiles, FifosAndDirectoriesNamedLikeDataFiles) {
  const fs::path dir = freshDir("hostile_dat");
  ASSERT_EQ(::mkfifo((dir / "p.DAT").c_str(), 0644), 0);
  fs::create_directory(dir / "d.DAT");
  ChildRun r = runInChild(dir, std::string(kPrimeMask) +
                                   "360{Enter}400{snap mask}{F4}{snap list}{Enter}{snap nothing}"
                                   "{F3}p{Enter}{snap save}{Enter}{Esc}"
                                   "{F4}{Enter}{snap load}{Enter}{snap again}{Esc}{snap end}");
  ASSERT_EQ(r.failure, "");
  EXPECT_NE(r.row("list", 7).find("No files found"), std::string::npos) << r.row("list", 7);
  EXPECT_EQ(r.snap("nothing"), r.snap("mask"));
  EXPECT_NE(r.row("save", 13).find("Wrong file type"), std::string::npos) << r.row("save", 13);
  EXPECT_NE(r.row("load", 13).find("Wrong file type"), std::string::npos) << r.row("load", 13);
  EXPECT_EQ(r.snap("again"), r.snap("list"));
  EXPECT_EQ(r.snap("end"), r.snap("mask"));
  EXPECT_TRUE(fs::is_fifo(dir / "p.DAT"));
  EXPECT_TRUE(fs::is_directory(dir / "d.DAT"));
  EXPECT_TRUE(fs::is_empty(dir / "d.DAT"));
}

// After "No files found" the key tries only a data file: the name another
// service used last (a screen file, the help text) is not loaded as mask data.
TEST(HostileFiles, NoDataFileLoadsNothing) {
  struct Case {
    const char* what;
    const char* keys;  // a service that leaves its file name behind
  } cases[] = {
      {"screen file", "{F5}{S-F1}{A-F1}{Esc}"},
      {"help", "{F2}{Esc}"},
  };
  for (const Case& c : cases) {
    ProgramRun r =
        runProgram(freshDir("hostile_no_dat"), std::string(kPrimeMask) + "360{Enter}400" + c.keys +
                                                   "{snap mask}{F4}{snap list}{Enter}{snap after}");
    ASSERT_EQ(r.status, 0) << c.what << ": " << r.err;
    EXPECT_NE(r.row("list", 7).find("No files found"), std::string::npos) << c.what;
    EXPECT_EQ(r.snap("after"), r.snap("mask")) << c.what;
  }
}

// F3 and Shift F1 over a file the user may not write, or over what is no
// file, show the file's message and the dialogue (or screen) again; the old
// file stays as it was and no temporary file is left.
TEST(HostileFiles, SavingNeverReplacesWhatMayNotBeWritten) {
  struct Case {
    const char* what;
    const char* name;
    bool readOnly;     // a file of ours made read-only; else a FIFO
    const char* keys;  // up to the key that saves
    const char* message;
  } cases[] = {
      {"read-only data file", "x.DAT", true, "360{F3}x{Enter}", "Device not available"},
      {"read-only screen file", "KA1.SCR", true, "{F5}x{S-F1}", "Device not available"},
      {"FIFO data file", "x.DAT", false, "360{F3}x{Enter}", "Wrong file type"},
      {"FIFO screen file", "KA1.SCR", false, "{F5}x{S-F1}", "Wrong file type"},
  };
  for (const Case& c : cases) {
    const fs::path dir = freshDir("hostile_save");
    const fs::path file = dir / c.name;
    if (c.readOnly) {
      writeItems(file, {"old"});
      fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    } else {
      makeFifo(file);
    }
    const std::string bytes = c.readOnly ? readFile(file) : "";
    ProgramRun r = runProgram(
        dir, std::string(kPrimeMask) + c.keys + "{snap shown}{Enter}{snap again}{Esc}{Esc}");
    ASSERT_EQ(r.status, 0) << c.what << ": " << r.err;
    EXPECT_NE(r.row("shown", 13).find(c.message), std::string::npos)
        << c.what << ": " << r.row("shown", 13);
    if (std::string(c.name) == "x.DAT") {
      EXPECT_NE(r.row("again", 20).find("save data in file"), std::string::npos) << c.what;
    }
    if (c.readOnly) {
      EXPECT_EQ(readFile(file), bytes) << c.what;
      EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
                fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read)
          << c.what;
    } else {
      EXPECT_TRUE(fs::is_fifo(file)) << c.what;
    }
    for (const auto& entry : fs::directory_iterator(dir))
      EXPECT_FALSE(testing_support::isTemporaryFile(entry.path().filename().string()))
          << c.what << ": " << entry.path();
  }
}

}  // namespace
}  // namespace kalmiro
