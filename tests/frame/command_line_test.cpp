// The command line: options, key scripts, snaps and --print through the
// program in-process; exit statuses of a bad command line and a run without a
// display through the real executable.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "frame/options.h"
#include "platform/error.h"
#include "platform/key_script.h"
#include "tests/support/headless_run.h"
#include "tests/support/program_run.h"

namespace kalmiro {
namespace {

namespace fs = std::filesystem;

using testing_support::freshDir;
using testing_support::ProgramRun;
using testing_support::readFile;
using testing_support::runCommandLine;
using testing_support::runKalmiroExe;
using testing_support::runProgram;
using testing_support::writeFile;

// One run of a shell command line that starts the executable.
struct ShellRun {
  int status = -1;  // exit status; -1 when ended by a signal
  std::string err;  // standard error of the command
  long peakKb = 0;  // the largest resident set of any process it started
};

// Runs `command` (KALMIRO stands for the executable) with `dir` as the
// current directory, standard output dropped.
ShellRun runShell(std::string command, const fs::path& dir) {
  for (size_t at; (at = command.find("KALMIRO")) != std::string::npos;)
    command.replace(at, 7, KALMIRO_EXE);
  const fs::path errFile = testing_support::tempDir("shell_stderr.txt");
  const std::string line =
      "cd '" + dir.string() + "' && " + command + " > /dev/null 2> '" + errFile.string() + "'";
  ShellRun run;
  pid_t child = ::fork();
  if (child == 0) {
    ::execl("/bin/sh", "sh", "-c", line.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  struct rusage usage {};
  if (child < 0 || ::wait4(child, &status, 0, &usage) != child) return run;
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.err = readFile(errFile);
  run.peakKb = usage.ru_maxrss;
  return run;
}

// The names in `dir`, hidden ones too.
std::set<std::string> names(const fs::path& dir) {
  std::set<std::string> found;
  for (const auto& entry : fs::directory_iterator(dir)) found.insert(entry.path().filename());
  return found;
}

// The command prefix that runs a program as a user without privileges:
// root ignores permission bits, so read-only folders only hold for others.
std::string asUnprivileged() {
  return ::geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
}

TEST(CommandLine, TitleAlgebraAndQuitSnaps) {
  ProgramRun run = runProgram(freshDir("snaps"),
                              "{snap title}{Right}{Down}{snap algebra}{Esc}{snap quit}{Enter}");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.rows("title", 8, 10),
            " ╠══════╦═════════╦══════════╦══════════╦═════════════╦══════════════╦════════╣ \n"
            " ║ INFO ║ ALGEBRA ║ GEOMETRY ║ ANALYSIS ║ STOCHASTICS ║ LIN. ALGEBRA ║  QUIT  ║ \n"
            " ╠══════╩═══════╦═╩══════════╩══════════╩═════════════╩══════════════╩════════╝ \n");
  EXPECT_EQ(run.rows("title", 23, 25),
            " ╔═══════════╦════════════════════════════════════════════════════════════════╗ \n"
            " ║ Vers. 7.1 ║  KALMIRO - a mathematics workbench for teachers and students   ║ \n"
            " ╚═══════════╩════════════════════════════════════════════════════════════════╝ \n");
  EXPECT_EQ(run.rows("algebra", 12, 12),
            " ▒▒▒▒▒▒▒║ Prime Factorization       ║▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒ \n");
  EXPECT_EQ(run.rows("quit", 10, 12),
            " ╚══════╩═════════╩══════════╩══════════╩═════════════╩════════╦═════╩════════╣ \n"
            " ▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒║ Quit Program ║ \n"
            " ▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒╚══════════════╝ \n");
  for (const char* name : {"title", "algebra", "quit", "final"})
    EXPECT_TRUE(fs::exists(run.png(name))) << name;
}

TEST(CommandLine, ScriptFromFileAndFinalSnap) {
  fs::path dir = freshDir("keysfile");
  std::ofstream(dir / "keys.txt") << "{Right}\n{Right}";
  ProgramRun run = runCommandLine(
      dir, {"--headless", "--keys-file", "keys.txt", "--snap-dir", "snaps"}, "snaps");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.finalScreen().find("Right-angled Triangles"), std::string::npos);
}

// The executable itself: exit statuses and messages of a bad command line.
TEST(CommandLine, BadInputFailsClearly) {
  std::string errors;
  EXPECT_EQ(runKalmiroExe("--frobnicate", &errors), 2);
  EXPECT_NE(errors.find("unknown option --frobnicate"), std::string::npos);
  EXPECT_NE(errors.find("usage:"), std::string::npos);

  fs::path dir = freshDir("bad");
  EXPECT_EQ(
      runKalmiroExe("--headless --keys '{Right}{Sideways}' --snap-dir " + dir.string(), &errors),
      2);
  EXPECT_NE(errors.find("unknown key {Sideways}"), std::string::npos);

  EXPECT_EQ(runKalmiroExe("--headless --keys '{Right' --snap-dir " + dir.string(), &errors), 2);
  EXPECT_NE(errors.find("unclosed"), std::string::npos);

  EXPECT_EQ(runKalmiroExe("--headless --keys x --snap-dir /proc/kalmiro", &errors), 2);
  EXPECT_NE(errors.find("snap directory"), std::string::npos);

  EXPECT_EQ(runKalmiroExe("--headless --keys-file /nonexistent/keys", &errors), 2);
  EXPECT_NE(errors.find("keys file"), std::string::npos);

  EXPECT_EQ(runKalmiroExe("--headless --keys '{snap ../x}'", &errors), 2);
  EXPECT_NE(errors.find("not a file name"), std::string::npos);
}

TEST(CommandLine, NoDisplayGivesOneClearLine) {
  EXPECT_EQ(runKalmiroExe("--version"), 0);
  // Without SDL_VIDEODRIVER, SDL would fall back to a driver that shows
  // nothing; the program must refuse it instead of running unseen. `timeout`
  // turns a run that never ends into status 124.
  for (const char* driver : {"SDL_VIDEODRIVER=x11", "-u SDL_VIDEODRIVER"}) {
    fs::path errFile = testing_support::tempDir("nodisplay.txt");
    int status = std::system((std::string("env -u DISPLAY -u WAYLAND_DISPLAY ") + driver +
                              " timeout 10 " + KALMIRO_EXE + " > /dev/null 2> " + errFile.string())
                                 .c_str());
    std::string errors = readFile(errFile);
    ASSERT_TRUE(WIFEXITED(status)) << driver;
    EXPECT_EQ(WEXITSTATUS(status), 1) << driver << ": " << errors;
    EXPECT_NE(errors.find("kalmiro: to run without a window use: kalmiro --headless"),
              std::string::npos)
        << driver << ": " << errors;
  }
}

// --print: the text of every snap and of the final screen also goes to the
// output stream, in the order they were taken, whether the script runs out
// or the program quits first.
TEST(CommandLine, PrintWritesSnapTextsToTheOutput) {
  const std::pair<const char*, std::vector<const char*>> cases[] = {
      {"{snap title}{Right}{snap algebra}{Down}", {"title", "algebra", "final"}},
      {"{Esc}{snap quit}{Enter}", {"quit", "final"}},
  };
  for (const auto& [keys, snaps] : cases) {
    ProgramRun run = runProgram(freshDir("print"), keys, {"--print"});
    ASSERT_EQ(run.status, 0) << run.err;
    std::string expected;
    for (const char* name : snaps) expected += run.snap(name);
    EXPECT_EQ(run.snaps.size(), snaps.size()) << keys;
    EXPECT_EQ(std::count(expected.begin(), expected.end(), '\n'), 25 * long(snaps.size()));
    EXPECT_EQ(run.out, expected) << keys;
    EXPECT_EQ(run.err, "");
  }
  // Without --print nothing goes to the output; without --headless it is refused.
  ProgramRun quiet = runProgram(freshDir("quiet"), "{Right}");
  EXPECT_EQ(quiet.status, 0) << quiet.err;
  EXPECT_EQ(quiet.out, "");
  ProgramRun refused = runCommandLine(freshDir("refused"), {"--print"});
  EXPECT_EQ(refused.status, 2);
  EXPECT_NE(refused.err.find("--print needs --headless"), std::string::npos) << refused.err;
  EXPECT_EQ(refused.out, "");
}

// A key script longer than the cap is a usage error however it comes: a
// regular file is refused before it is read, a device or a pipe as soon as
// the cap is passed, so memory stays small and an endless source ends.
TEST(KeyScriptCap, LongerScriptsAreRefusedEarly) {
  const fs::path dir = freshDir("cap_refused");
  writeFile(dir / "huge.txt", "");
  fs::resize_file(dir / "huge.txt", 20 << 20);
  writeFile(dir / "over.txt", std::string(kKeyScriptMaxBytes + 1, 'a'));
  const long smallKb = runShell("KALMIRO --headless --keys x --snap-dir small", dir).peakKb;
  const char* commands[] = {
      "timeout 20 KALMIRO --headless --keys-file huge.txt",
      "timeout 20 KALMIRO --headless --keys-file over.txt",
      "timeout 20 KALMIRO --headless --keys-file /dev/zero",
      "yes a | timeout 20 KALMIRO --headless --keys-file /dev/stdin",
  };
  for (const char* command : commands) {
    ShellRun run = runShell(command, dir);
    EXPECT_EQ(run.status, 2) << command << ": " << run.err;
    EXPECT_NE(run.err.find("is longer than 1048576 bytes (1 MiB)"), std::string::npos)
        << command << ": " << run.err;
    EXPECT_LT(run.peakKb, smallKb + 8 * 1024) << command;
  }
  // One argument of a process is limited far below the cap, so a long --keys
  // is typed in-process.
  ProgramRun run = runCommandLine(
      dir, {"--headless", "--keys", std::string(kKeyScriptMaxBytes + 1, 'a'), "--snap-dir", "s"},
      "s");
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("Key script: longer than 1048576 bytes (1 MiB)"), std::string::npos)
      << run.err;
}

// A script up to the cap runs, from a file or a pipe, and parsing and holding
// it costs memory in proportion to it: a few bytes for each key.
TEST(KeyScriptCap, ScriptsUpToTheCapRun) {
  const fs::path dir = freshDir("cap_runs");
  // QUIT first: the keys after it are parsed and held but never typed.
  std::string script = "{Esc}{Enter}";
  script += std::string(kKeyScriptMaxBytes - script.size(), 'a');
  writeFile(dir / "cap.txt", script);
  writeFile(dir / "two.txt", "{Right}{Right}");
  const long smallKb = runShell("KALMIRO --headless --keys x --snap-dir small", dir).peakKb;
  const std::pair<const char*, const char*> cases[] = {
      {"KALMIRO --headless --keys-file cap.txt --snap-dir s1", "s1"},
      {"cat cap.txt | KALMIRO --headless --keys-file /dev/stdin --snap-dir s2", "s2"},
  };
  for (const auto& [command, snaps] : cases) {
    ShellRun run = runShell(command, dir);
    EXPECT_EQ(run.status, 0) << command << ": " << run.err;
    EXPECT_TRUE(fs::exists(dir / snaps / "final.txt")) << command;
    EXPECT_LT(run.peakKb, smallKb + 40 * 1024) << command;
  }
  ShellRun piped =
      runShell("cat two.txt | KALMIRO --headless --keys-file /dev/stdin --snap-dir s3", dir);
  EXPECT_EQ(piped.status, 0) << piped.err;
  EXPECT_NE(readFile(dir / "s3" / "final.txt").find("Right-angled Triangles"), std::string::npos);
}

// A snap that cannot be written ends the run with status 1 and a sentence
// naming the file, whether it is a snap of the script, the final one after
// the script ran out or the one after QUIT. Nothing of it is left behind and
// nothing under its name is replaced; the snaps before it stay.
TEST(Snaps, ASnapThatCannotBeWrittenEndsTheRun) {
  enum class Kind { kDirectory, kFifo, kReadOnly };
  struct Case {
    const char* keys;
    std::string name;  // what stands in the snap's way
    Kind kind;
    std::string why;
  };
  const std::string notRegular = "it is not a regular file";
  const Case cases[] = {
      {"{snap ok}{snap a}{Right}", "a.txt", Kind::kDirectory, notRegular},
      {"{snap ok}{snap a}{Right}", "a.png", Kind::kDirectory, notRegular},
      {"{snap ok}{snap a}{Right}", "a.png", Kind::kFifo, notRegular},
      {"{snap ok}{snap a}{Right}", "a.png", Kind::kReadOnly, "it is read-only"},
      {"{snap ok}{Right}", "final.png", Kind::kDirectory, notRegular},
      {"{snap ok}{Esc}{Enter}", "final.txt", Kind::kReadOnly, "it is read-only"},
  };
  for (const Case& c : cases) {
    const std::string where = std::string(c.keys) + " with " + c.name;
    const fs::path dir = freshDir("snap_fails");
    const fs::path snaps = dir / "snaps";
    fs::create_directories(snaps);
    const fs::path blocked = snaps / c.name;
    switch (c.kind) {
      case Kind::kDirectory:
        fs::create_directory(blocked);
        break;
      case Kind::kFifo:
        ASSERT_EQ(::mkfifo(blocked.c_str(), 0644), 0);
        break;
      case Kind::kReadOnly:
        writeFile(blocked, "keep");
        fs::permissions(blocked,
                        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        break;
    }
    ProgramRun run = runCommandLine(
        dir, {"--headless", "--keys", c.keys, "--snap-dir", "snaps", "--print"}, "snaps");
    EXPECT_EQ(run.status, 1) << where;
    EXPECT_NE(run.err.find("cannot write the snap file \"snaps/" + c.name + "\": " + c.why),
              std::string::npos)
        << where << ": " << run.err;
    // The run ended there: no final snap, no part of this one, no new file.
    EXPECT_EQ(names(snaps), (std::set<std::string>{"ok.png", "ok.txt", c.name})) << where;
    EXPECT_EQ(run.out, run.snap("ok")) << where;
    if (c.kind == Kind::kReadOnly) {
      EXPECT_TRUE(readFile(blocked) == "keep") << where;
    }
  }
}

// Past a file size limit a snap fails like any other write: status 1, the
// reason on standard error, and neither a part file nor a changed old one.
TEST(Snaps, FileSizeLimitLeavesNoPartFile) {
  const fs::path dir = freshDir("snap_fsize");
  fs::create_directories(dir / "snaps");
  writeFile(dir / "snaps" / "a.txt", "old");
  ShellRun run =
      runShell("prlimit --fsize=3000 KALMIRO --headless --keys '{snap a}x' --snap-dir snaps", dir);
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_NE(run.err.find("cannot write the snap file \"snaps/a.txt\": File too large"),
            std::string::npos)
      << run.err;
  EXPECT_EQ(names(dir / "snaps"), std::set<std::string>{"a.txt"});
  EXPECT_EQ(readFile(dir / "snaps" / "a.txt"), "old");
}

// A snap directory the program cannot write into is refused before the
// first key with status 2 and a sentence naming it; nothing is made there.
TEST(Snaps, SnapDirectoryThatCannotBeWrittenIsRefused) {
  const fs::path dir = freshDir("snapdir");
  writeFile(dir / "plain", "x");
  fs::create_directories(dir / "locked");
  fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec |
                                      fs::perms::group_read | fs::perms::group_exec |
                                      fs::perms::others_read | fs::perms::others_exec);
  const std::string user = asUnprivileged();
  if (runShell(user + "KALMIRO --version", dir).status != 0)
    GTEST_SKIP() << "the executable cannot be run as an unprivileged user here";
  const std::tuple<std::string, std::string, std::string> cases[] = {
      {"", "plain", "Not a directory"},
      {"", "plain/sub", "Not a directory"},
      {user, "locked", "Permission denied"},
      {user, "locked/new/deeper", "Permission denied"},
  };
  for (const auto& [prefix, snapDir, why] : cases) {
    ShellRun run = runShell(prefix + "KALMIRO --headless --keys x --snap-dir " + snapDir, dir);
    EXPECT_EQ(run.status, 2) << snapDir << ": " << run.err;
    EXPECT_NE(run.err.find("cannot write into the snap directory \"" + snapDir + "\": " + why),
              std::string::npos)
        << snapDir << ": " << run.err;
  }
  EXPECT_TRUE(names(dir / "locked").empty());
  EXPECT_EQ(readFile(dir / "plain"), "x");
}

struct WordsCase {
  const char* text;
  const char* mode;
  bool mono, inv, off;
  const char* dir;
  int section, item;
};

TEST(StartWords, DecodedAsSubstrings) {
  const WordsCase cases[] = {
      {"", "VGA", false, false, false, "", 0, 0},
      {"EGAP2A", "EGAHIRES", false, false, false, "", 2, 10},
      {"egap2b", "EGAHIRES", false, false, false, "", 2, 11},
      {"P9", "VGA", false, false, false, "", 0, 0},
      {"P", "VGA", false, false, false, "", 0, 0},
      {"P7C", "VGA", false, false, false, "", 7, 12},
      {"HGCCGA", "HERCULES", false, false, false, "", 0, 0},
      {"MONOINVOFF", "VGA", true, true, true, "", 0, 0},
      {"C:\\KALMIRO\\DOC\\", "VGA", false, false, false, "C:\\KALMIRO\\DOC\\", 0, 0},
      {"EGAD:\\X\\", "EGAHIRES", false, false, false, "D:\\X\\", 0, 0},
      {"\\KALMIRO\\DOC\\EGA", "EGAHIRES", false, false, false, "\\KALMIRO\\DOC\\", 0, 0},
      // Linux paths: "/" separates too, the case is kept, and the path's
      // letters are not read as options.
      {"/home/Pat/Docs/", "VGA", false, false, false, "/home/Pat/Docs/", 0, 0},
      {"ega/opt/kalmiro/p2a", "EGAHIRES", false, false, false, "/opt/kalmiro/", 2, 10},
      // A relative directory begins with "." or ".." in the argument text.
      {"ega./docs/p2a", "EGAHIRES", false, false, false, "./docs/", 2, 10},
      {"EGA../Docs/Sub/", "EGAHIRES", false, false, false, "../Docs/Sub/", 0, 0},
  };
  for (const auto& c : cases) {
    StartOptions o = parseStartWords(c.text);
    EXPECT_EQ(o.requestedMode, c.mode) << "With words: " << c.text;
    EXPECT_EQ(o.monoColours, c.mono) << "With words: " << c.text;
    EXPECT_EQ(o.invertDumps, c.inv) << "With words: " << c.text;
    EXPECT_EQ(o.soundOff, c.off) << "With words: " << c.text;
    EXPECT_EQ(o.programDir, c.dir) << "With words: " << c.text;
    EXPECT_EQ(o.section, c.section) << "With words: " << c.text;
    EXPECT_EQ(o.item, c.item) << "With words: " << c.text;
  }
}

// A relative directory word keeps its first name when the words are joined,
// whatever word stands before it.
TEST(StartWords, RelativeDirectoryWordsKeepTheirStart) {
  const struct {
    std::vector<std::string> words;
    const char* joined;
    const char* dir;
  } cases[] = {
      {{"docs/"}, "./docs/", "./docs/"},
      {{"ega", "docs/sub/", "p2a"}, "ega./docs/sub/p2a", "./docs/sub/"},
      {{"p2a", "pdocs/"}, "p2a./pdocs/", "./pdocs/"},
      {{"./docs/"}, "./docs/", "./docs/"},
      {{"ega", "../docs/"}, "ega../docs/", "../docs/"},
      {{"/opt/kalmiro/", "ega"}, "/opt/kalmiro/ega", "/opt/kalmiro/"},
      {{"C:\\KALMIRO\\"}, "C:\\KALMIRO\\", "C:\\KALMIRO\\"},
      {{"ega", "p2a"}, "egap2a", ""},
  };
  for (const auto& c : cases) {
    const std::string joined = joinStartWords(c.words);
    EXPECT_EQ(joined, c.joined);
    EXPECT_EQ(parseStartWords(joined).programDir, c.dir) << "With words: " << joined;
  }
  // The letters of the folder are no options.
  StartOptions o = parseStartWords(joinStartWords({"ega", "p2a", "pegamono/"}));
  EXPECT_EQ(o.requestedMode, "EGAHIRES");
  EXPECT_FALSE(o.monoColours);
  EXPECT_EQ(o.section, 2);
  EXPECT_EQ(o.item, 10);
}

TEST(StartWords, OwnOptionsAreTakenOutBeforeJoining) {
  CommandLine line = parseCommandLine(
      {"ega", "--headless", "--keys", "{Esc}", "p2a", "--snap-dir=/tmp/x", "OFF", "extra"});
  EXPECT_EQ(line.words, (std::vector<std::string>{"ega", "p2a", "OFF"}));
  EXPECT_TRUE(line.headless);
  EXPECT_EQ(line.keys, "{Esc}");
  EXPECT_EQ(line.snapDir, "/tmp/x");
  EXPECT_THROW(parseCommandLine({"--keys"}), UsageError);
  EXPECT_THROW(parseCommandLine({"--headless=1"}), UsageError);
  EXPECT_TRUE(parseCommandLine({"--print"}).print);
  EXPECT_FALSE(parseCommandLine({"--printer", "lp"}).print);
  EXPECT_THROW(parseCommandLine({"--print=yes"}), UsageError);
}

TEST(StartWords, TerminalOptions) {
  CommandLine line = parseCommandLine({"--terminal", "--graphics=sixel", "mono"});
  EXPECT_TRUE(line.terminal);
  EXPECT_EQ(line.graphics, TerminalGraphics::kSixel);
  EXPECT_EQ(line.words, std::vector<std::string>{"mono"});
  EXPECT_EQ(parseCommandLine({"--terminal"}).graphics, TerminalGraphics::kAuto);
  EXPECT_EQ(parseCommandLine({"--terminal", "--graphics", "kitty"}).graphics,
            TerminalGraphics::kKitty);
  for (const std::vector<std::string>& wrong :
       {std::vector<std::string>{"--terminal", "--graphics", "ascii"},
        {"--graphics", "symbols"},
        {"--terminal", "--headless", "--keys", "x"},
        {"--terminal=yes"}})
    EXPECT_THROW(parseCommandLine(wrong), UsageError) << wrong.back();
}

// A terminal the program cannot use is refused before anything is written to
// it, with one line that names the headless mode and exit status 2.
TEST(CommandLine, NoUsableTerminalGivesOneClearLine) {
  const char* cases[] = {
      "env TERM=xterm",             // output is not a terminal
      "env TERM=dumb script -qec",  // a terminal without cursor addressing
      "env TERM=no-such-terminal script -qec",
      "env -u TERM script -qec",
  };
  for (const char* start : cases) {
    fs::path errFile = testing_support::tempDir("noterminal.txt");
    std::string command = std::string(start);
    const bool inScript = command.find("script") != std::string::npos;
    const std::string run = std::string(KALMIRO_EXE) + " --terminal";
    // `script` gives the program a pseudo-terminal; its own output (the
    // program's, as the terminal shows it) goes to the file.
    command += inScript
                   ? " '" + run + " 2> " + errFile.string() + "; exit $?' /dev/null > /dev/null"
                   : " " + run + " > /dev/null 2> " + errFile.string() + " < /dev/null";
    const int status = std::system(("timeout 10 " + command).c_str());
    const std::string errors = readFile(errFile);
    ASSERT_TRUE(WIFEXITED(status)) << start;
    EXPECT_EQ(WEXITSTATUS(status), 2) << start << ": " << errors;
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << start << ": " << errors;
    EXPECT_NE(errors.find("kalmiro --headless"), std::string::npos) << start << ": " << errors;
  }
}

}  // namespace
}  // namespace kalmiro
