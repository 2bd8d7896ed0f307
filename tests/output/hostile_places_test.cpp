// The dumps and the printer in hostile places, through the real program: the
// user's files under the names the dumps work with, a file-size limit, a
// FIFO or another special file as printer.out, a folder that cannot be
// written. Each key ends in a message (or its file) and the mask again; the
// folder afterwards holds the user's files byte for byte, the new files, and
// no temporary file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/files.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_dir.h"

namespace kalmiro {
namespace {

namespace fs = std::filesystem;
using testing_support::freshDir;
using testing_support::readFile;
using testing_support::writeFile;

// The prime-number mask: a text screen with the function-key services.
constexpr const char* kPrimeMask = "{Right}{Enter}{snap mask}";

// What a folder holds, by name: a file's bytes, "<dir>" and the entries of a
// folder, "<fifo>", or "-> " and the target of a link. The snap folder is
// left out.
std::map<std::string, std::string> contents(const fs::path& dir) {
  std::map<std::string, std::string> found;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (name == "snaps") continue;
    if (entry.is_symlink()) {
      found[name] = "-> " + fs::read_symlink(entry.path()).string();
    } else if (entry.is_directory()) {
      std::string text = "<dir>";
      for (const auto& [inner, bytes] : contents(entry.path())) text += " " + inner + "=" + bytes;
      found[name] = text;
    } else if (entry.is_fifo()) {
      found[name] = "<fifo>";
    } else {
      found[name] = readFile(entry.path());
    }
  }
  return found;
}

std::string names(const std::map<std::string, std::string>& files) {
  std::string out;
  for (const auto& [name, bytes] : files) out += name + " ";
  return out;
}

// A run of the kalmiro executable as a process of its own.
struct ExeRun {
  int status = -1;                             // exit status of the command
  std::map<std::string, std::string> screens;  // the text of every snap, "final" too
};

// Runs `prefix` + kalmiro --headless --keys KEYS in `dir`, with at most 30 s.
// The snaps go to links to /dev/null (a size limit must not stop them) and
// their text is read from standard output through a pipe.
ExeRun runExe(const fs::path& dir, const std::string& keys, const std::string& prefix = "") {
  std::vector<std::string> snapNames;
  const std::regex snap("\\{snap ([a-z0-9]+)\\}");
  for (std::sregex_iterator it(keys.begin(), keys.end(), snap), end; it != end; ++it)
    snapNames.push_back((*it)[1]);
  snapNames.push_back("final");
  const fs::path snapDir = dir / "snaps";
  fs::create_directories(snapDir);
  fs::permissions(snapDir, fs::perms::all);
  for (const std::string& name : snapNames)
    for (const char* extension : {".txt", ".png"})
      if (!fs::is_symlink(snapDir / (name + extension)))
        fs::create_symlink("/dev/null", snapDir / (name + extension));

  const std::string command = "cd '" + dir.string() + "' && timeout -s KILL 30 " + prefix + " " +
                              KALMIRO_EXE + " --headless --print --snap-dir snaps --keys '" + keys +
                              "' 2>/dev/null";
  ExeRun run;
  std::string out;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // Every snap prints the 25 rows of the screen.
  size_t at = 0;
  for (const std::string& name : snapNames) {
    size_t end = at;
    for (int row = 0; row < 25 && end != std::string::npos; ++row) {
      end = out.find('\n', end);
      if (end != std::string::npos) ++end;
    }
    if (end == std::string::npos) break;
    run.screens[name] = out.substr(at, end - at);
    at = end;
  }
  return run;
}

bool shows(const std::string& screen, const std::string& text) {
  return screen.find(text) != std::string::npos;
}

// A file or folder the user keeps in the working folder.
struct Fixture {
  enum Kind { kFile, kFolder, kFifo, kLink } kind;
  std::string name;
  std::string bytes;  // a file's bytes, a folder's one file, a link's target
};

void make(const fs::path& dir, const std::vector<Fixture>& fixtures) {
  for (const Fixture& f : fixtures) {
    const fs::path path = dir / f.name;
    switch (f.kind) {
      case Fixture::kFile:
        writeFile(path, f.bytes);
        break;
      case Fixture::kFolder:
        fs::create_directory(path);
        if (!f.bytes.empty()) writeFile(path / "inside", f.bytes);
        break;
      case Fixture::kFifo:
        ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
        break;
      case Fixture::kLink:
        fs::create_symlink(f.bytes, path);
        break;
    }
  }
}

// F7, F8 and Ctrl PrtSc on the text screen write new numbered files and
// touch nothing else, whatever already carries the names they work with.
TEST(HostilePlaces, DumpsLeaveTheUsersFilesAlone) {
  const std::string ownTemp = "TEMP.TXT.~" + std::to_string(::getpid());  // runs in-process
  const struct {
    const char* what;
    std::vector<Fixture> fixtures;
    std::vector<std::string> created;
  } cases[] = {
      {"a file temp.txt",
       {{Fixture::kFile, "temp.txt", "the user's notes\n"}},
       {"KA1.PNG", "KA1.TXT", "KA2.TXT"}},
      {"an empty folder temp.txt",
       {{Fixture::kFolder, "temp.txt", ""}},
       {"KA1.PNG", "KA1.TXT", "KA2.TXT"}},
      {"a folder temp.txt with a file",
       {{Fixture::kFolder, "temp.txt", "kept"}},
       {"KA1.PNG", "KA1.TXT", "KA2.TXT"}},
      {"TEMP.PNG, TEMP.TXT, a name like the private temporary file, KA1.TXT",
       {{Fixture::kFile, "TEMP.PNG", "not a picture"},
        {Fixture::kFile, "TEMP.TXT", "upper case"},
        {Fixture::kFile, ownTemp, "looks temporary"},
        {Fixture::kFile, "KA1.TXT", "an older dump"}},
       {"KA1.PNG", "KA2.TXT", "KA3.TXT"}},
  };
  for (const auto& c : cases) {
    const fs::path dir = freshDir("hostile_dumps");
    make(dir, c.fixtures);
    const auto before = contents(dir);
    testing_support::ProgramRun run = testing_support::runProgram(
        dir, std::string(kPrimeMask) + "{F7}{snap f7}{F8}{snap f8}{C-PrtSc}{snap png}");
    EXPECT_EQ(run.status, 0) << c.what;
    for (const char* snap : {"f7", "f8", "png"})
      EXPECT_EQ(run.snap(snap), run.snap("mask")) << c.what << ": no message after " << snap;

    auto after = contents(dir);
    for (const auto& [name, bytes] : before)
      EXPECT_EQ(after[name], bytes) << c.what << ": " << name << " changed";
    std::map<std::string, std::string> created;
    for (const auto& [name, bytes] : after)
      if (!before.contains(name)) created[name] = bytes;
    std::string expected;
    for (const std::string& name : c.created) expected += name + " ";
    EXPECT_EQ(names(created), expected) << c.what;
    for (const auto& [name, bytes] : created) {
      if (!name.ends_with(".TXT")) continue;
      EXPECT_TRUE(bytes.starts_with("\n     KALMIRO :  Prime Numbers")) << c.what << ": " << name;
    }
  }
}

// Past a file-size limit every write fails: the program shows "Disk full"
// and goes on; a dump leaves no file, a print leaves printer.out as it was
// (or none), a data file leaves no temporary file.
TEST(HostilePlaces, FileSizeLimitEndsInDiskFull) {
  const struct {
    const char* what;
    int limit;
    std::vector<Fixture> fixtures;
    std::string keys;  // each snap shows the message, "x" clears it, ESC leaves a dialogue
  } cases[] = {
      {"dumps and an old printer.out",
       1000,
       {{Fixture::kFile, "printer.out", std::string(600, 'p')}},
       "{F7}{snap f7}x{F8}{snap f8}x{F9}{snap f9}x{C-PrtSc}{snap png}x"},
      {"a new printer.out and a data file",
       20,
       {},
       "{F10}{snap f10}x{F3}data{Enter}{snap save}x{Esc}"},
  };
  for (const auto& c : cases) {
    const fs::path dir = freshDir("hostile_limit");
    make(dir, c.fixtures);
    const auto before = contents(dir);
    ExeRun run =
        runExe(dir, std::string(kPrimeMask) + c.keys, "prlimit --fsize=" + std::to_string(c.limit));
    // 153 would be the signal SIGXFSZ; 137 a hang ended by the timeout.
    EXPECT_EQ(run.status, 0) << c.what;
    for (const auto& [name, screen] : run.screens) {
      if (name == "mask" || name == "final") continue;
      EXPECT_TRUE(shows(screen, "Disk full")) << c.what << ", " << name << ":\n" << screen;
    }
    EXPECT_EQ(run.screens["final"], run.screens["mask"]) << c.what;
    EXPECT_EQ(contents(dir), before) << c.what << ": " << names(contents(dir));
  }
}

// A FIFO, a folder or a device as printer.out: F9 and F10 end at once in
// "Device not available", and the special file stays as it is.
TEST(HostilePlaces, SpecialPrinterFilesAreNotAvailable) {
  const std::vector<Fixture> cases[] = {
      {{Fixture::kFifo, "printer.out", ""}},
      {{Fixture::kFolder, "printer.out", "kept"}},
      {{Fixture::kLink, "printer.out", "/dev/null"}},
  };
  for (const auto& fixtures : cases) {
    const fs::path dir = freshDir("hostile_printer");
    make(dir, fixtures);
    const auto before = contents(dir);
    ExeRun run = runExe(dir, std::string(kPrimeMask) + "1{F9}{snap f9}x{F10}{snap f10}x");
    const std::string& what = before.at("printer.out");
    EXPECT_EQ(run.status, 0) << what;
    EXPECT_TRUE(shows(run.screens["f9"], "Device not available")) << what << run.screens["f9"];
    EXPECT_TRUE(shows(run.screens["f10"], "Device not available")) << what << run.screens["f10"];
    // The mask again, with the digit typed before the keys.
    EXPECT_TRUE(shows(run.screens["final"], "Prime numbers from 1 ")) << what;
    EXPECT_EQ(contents(dir), before) << what;
  }
}

// In a folder the user may not write to, the PNG dump and the text dump show
// the device message of the program, not the PNG writer's own text.
TEST(HostilePlaces, UnwritableFolderShowsTheFileMessage) {
  std::string prefix;
  if (::geteuid() == 0) {
    // Root writes anywhere: run as nobody.
    if (std::system("command -v setpriv > /dev/null") != 0) GTEST_SKIP() << "setpriv missing";
    prefix = "setpriv --reuid=65534 --regid=65534 --clear-groups";
  }
  const fs::path dir = freshDir("hostile_readonly");
  fs::create_directories(dir / "snaps");
  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                           fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  ExeRun run = runExe(dir, std::string(kPrimeMask) + "{C-PrtSc}{snap png}x{F7}{snap f7}x", prefix);
  fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
  EXPECT_EQ(run.status, 0);
  for (const char* snap : {"png", "f7"}) {
    EXPECT_TRUE(shows(run.screens[snap], "Device not available")) << snap << run.screens[snap];
    EXPECT_FALSE(shows(run.screens[snap], "PNG")) << snap;
  }
  EXPECT_EQ(run.screens["final"], run.screens["mask"]);
  EXPECT_TRUE(contents(dir).empty()) << names(contents(dir));
}

}  // namespace
}  // namespace kalmiro
