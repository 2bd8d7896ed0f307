// The command line: options, key scripts, snaps and --print through the
// program in-process; exit statuses of a bad command line and a run without a
// display through the real executable.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "frame/options.h"
#include "platform/error.h"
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

}  // namespace
}  // namespace kalmiro
