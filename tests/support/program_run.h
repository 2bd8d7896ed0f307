#pragma once

// Runs the program inside the test process, built as main builds it:
//  - runProgram / runCommandLine call runKalmiro with a command line, in a
//    scratch folder as the current directory, and collect the exit status,
//    standard output and error and every snap;
//  - ProgramSession keeps one Program across several key scripts, for tests
//    that run a topic or a routine directly with the program's own pieces.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "frame/main_loop.h"
#include "platform/display.h"
#include "platform/error.h"
#include "platform/frontend.h"
#include "platform/headless_frontend.h"
#include "platform/key_script.h"
#include "tests/support/files.h"
#include "tests/support/screen_rows.h"
#include "tests/support/temp_dir.h"

namespace kalmiro::testing_support {

// Makes `dir` (created when missing) the current directory while it lives and
// then goes back to the one before, also when the run fails.
class CurrentDirectory {
 public:
  explicit CurrentDirectory(const std::filesystem::path& dir)
      : previous_(std::filesystem::current_path()) {
    std::filesystem::create_directories(dir);
    std::filesystem::current_path(dir);
  }
  ~CurrentDirectory() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
  }
  CurrentDirectory(const CurrentDirectory&) = delete;
  CurrentDirectory& operator=(const CurrentDirectory&) = delete;

 private:
  std::filesystem::path previous_;
};

// Reads NAME.txt of every snap in `snapDir`.
inline std::map<std::string, std::string> readSnaps(const std::filesystem::path& snapDir) {
  std::map<std::string, std::string> snaps;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(snapDir, ec))
    if (entry.path().extension() == ".txt")
      snaps[entry.path().stem().string()] = readFile(entry.path());
  return snaps;
}

// What one run of the program left behind.
struct ProgramRun {
  int status = -1;                           // the exit status main would return
  std::string out;                           // standard output
  std::string err;                           // standard error
  std::filesystem::path dir;                 // the current directory of the run
  std::filesystem::path snapDir;             // where its snaps went
  std::map<std::string, std::string> snaps;  // the text of every snap by name, "final" too

  // The text of snap `name`; empty, and a test failure, when it was not taken.
  const std::string& snap(const std::string& name) const {
    static const std::string kNone;
    auto found = snaps.find(name);
    if (found != snaps.end()) return found->second;
    ADD_FAILURE() << "no snap \"" << name << "\" (status " << status << ", stderr: " << err << ")";
    return kNone;
  }
  // The picture of snap `name` (a later run into the same folder replaces it).
  std::filesystem::path png(const std::string& name) const { return snapDir / (name + ".png"); }
  // The screen when the script ran out or the program quit.
  const std::string& finalScreen() const { return snap("final"); }
  // Row r, or rows first..last with their line ends, of snap `name`.
  std::string row(const std::string& name, int r) const { return snapRow(snap(name), r); }
  std::string rows(const std::string& name, int first, int last) const {
    return snapRows(snap(name), first, last);
  }
  // The bytes of a file the program left in its current directory.
  std::string file(const std::string& name) const { return readFile(dir / name); }
};

// Runs the program with the command line `args` (argv without the program
// name) as main does, without a window, with `dir` (created when missing) as
// the current directory. The snaps are read from `snapDir` (relative to
// `dir`; `dir` itself when empty).
inline ProgramRun runCommandLine(const std::filesystem::path& dir,
                                 const std::vector<std::string>& args,
                                 const std::filesystem::path& snapDir = {}) {
  ProgramRun run;
  run.dir = std::filesystem::absolute(dir);
  run.snapDir = run.dir / snapDir;
  std::ostringstream out, err;
  {
    CurrentDirectory inside(run.dir);
    run.status = runKalmiro(args, WindowOpener{}, out, err);
  }
  run.out = out.str();
  run.err = err.str();
  run.snaps = readSnaps(run.snapDir);
  return run;
}

// Types `keys` into the program started with `words` (start words and options
// of our own) in the folder `dir`, as
//   kalmiro WORDS... --headless --keys KEYS --snap-dir DIR/snaps
// Files of earlier runs in `dir` stay; the snaps of earlier runs are removed.
inline ProgramRun runProgram(const std::filesystem::path& dir, const std::string& keys,
                             const std::vector<std::string>& words = {}) {
  const std::filesystem::path snapDir = std::filesystem::absolute(dir) / "snaps";
  std::filesystem::remove_all(snapDir);
  std::vector<std::string> args = words;
  args.insert(args.end(), {"--headless", "--keys", keys, "--snap-dir", snapDir.string()});
  return runCommandLine(dir, args, snapDir);
}

// runProgram in a fresh scratch folder `name`, expecting the run to end
// normally.
inline ProgramRun runChecked(const std::string& name, const std::string& keys,
                             const std::vector<std::string>& words = {}) {
  ProgramRun result = runProgram(freshDir(name), keys, words);
  EXPECT_EQ(result.status, 0) << name << ": " << result.err;
  return result;
}

// The keys that replace the text of a mask field `width` characters wide
// (a number field by default) and move to the next field.
inline std::string fieldKeys(const std::string& text, int width = 14) {
  std::string keys;
  for (int i = 0; i < width; ++i) keys += "{BS}";
  return keys + text + "{Enter}";
}

// No screen of the run shows a non-number.
inline void expectFiniteScreens(const ProgramRun& result) {
  const std::regex nonNumber("\\b(nan|inf)\\b");
  for (const auto& [name, text] : result.snaps)
    EXPECT_FALSE(std::regex_search(text, nonNumber)) << name << ":\n" << text;
}

// A frontend that passes everything to the key script loaded last, so one
// Program can type several scripts. Without a script no key comes: waiting
// for one ends the run as a script that ran out.
class ScriptedFrontend : public Frontend {
 public:
  explicit ScriptedFrontend(Display& display) : display_(display) {}

  // The next key script; its snaps go to `snapDir`.
  HeadlessFrontend& load(KeyScript script, const std::filesystem::path& snapDir) {
    current_ = std::make_unique<HeadlessFrontend>(display_, std::move(script), snapDir.string());
    return *current_;
  }
  HeadlessFrontend& load(const std::string& keys, const std::filesystem::path& snapDir) {
    return load(parseKeyScript(keys), snapDir);
  }
  // The script loaded last (its tunes, its snaps).
  HeadlessFrontend& current() {
    if (!current_) throw std::logic_error("no key script loaded");
    return *current_;
  }

  KeyEvent waitKey() override {
    if (!current_) throw ScriptEnded{};
    return current_->waitKey();
  }
  bool keyWaiting() override { return current_ && current_->keyWaiting(); }
  bool shiftHeld() const override { return current_ && current_->shiftHeld(); }
  void present() override {
    if (current_) current_->present();
  }
  double timeOfDay() override { return current_ ? current_->timeOfDay() : 12 * 3600.0; }
  void playTune(std::string_view notes) override {
    if (current_) current_->playTune(notes);
  }

 private:
  Display& display_;
  std::unique_ptr<HeadlessFrontend> current_;
};

// A fresh scratch folder for each call, also for the same name.
inline std::filesystem::path uniqueScratchDir(const std::string& name) {
  static int count = 0;
  return freshDir(name + "_" + std::to_string(++count));
}

// One Program, started as main starts it, that lives across several key
// scripts: module states such as a calculator's stacks stay from one script
// to the next, as in the program. A scratch folder is the current directory
// while the session lives (and is removed with it); snaps go to its folder
// "snaps".
class ProgramSession {
 public:
  // How a script through a routine ended.
  struct Outcome {
    bool scriptEnded = false;    // the script ran out inside the routine
    std::optional<Error> error;  // what the routine raised (ESC is error 27)
  };

  // `words` are the start words; printer output goes to `printerCommand`.
  explicit ProgramSession(const std::string& name, const std::string& words = "",
                          const std::string& printerCommand = "cat > /dev/null")
      : dir_{uniqueScratchDir(name)},
        inside_(dir_.path),
        frontend_(display_),
        program_(display_, frontend_, printerCommand) {
    program_.init(words);
  }

  // Types `keys` into `routine`, given the program's topic context, on a
  // cleared text screen as a topic starts from the menu.
  Outcome run(const std::string& keys, const std::function<void(TopicContext&)>& routine) {
    frontend_.load(keys, dir_.path / "snaps");
    program_.screen().textMode();
    Outcome outcome;
    try {
      routine(program_.context());
    } catch (const ScriptEnded&) {
      outcome.scriptEnded = true;
    } catch (const Error& error) {
      outcome.error = error;
    }
    return outcome;
  }
  // Types `keys` into the main loop (menu and topics); true when the
  // program quit before the script ran out.
  bool runMain(const std::string& keys) {
    frontend_.load(keys, dir_.path / "snaps");
    try {
      program_.run();
    } catch (const ScriptEnded&) {
      return false;
    }
    return true;
  }

  Display& display() { return display_; }
  Program& program() { return program_; }
  TopicContext& context() { return program_.context(); }
  Screen& screen() { return program_.screen(); }
  FrameState& state() { return program_.state(); }
  // The script typed last (the tunes it played).
  HeadlessFrontend& keys() { return frontend_.current(); }
  // The session's scratch folder.
  const std::filesystem::path& dir() const { return dir_.path; }
  // Row r (from 1) of the text screen as code page 437 bytes.
  std::string row(int r) { return textRow(display_.text(), r); }

 private:
  // Removed after the current directory is back where it was.
  struct Scratch {
    std::filesystem::path path;
    ~Scratch() {
      std::error_code ignored;
      std::filesystem::remove_all(path, ignored);
    }
  };
  Scratch dir_;
  CurrentDirectory inside_;
  Display display_;
  ScriptedFrontend frontend_;
  Program program_;
};

}  // namespace kalmiro::testing_support
