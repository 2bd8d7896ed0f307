// The whole program from its menu under key sequences: each byte picks one
// of the realistic keys of the robustness test, the keys that leave the
// current topic and start a menu topic, or marks the next key as typed ahead
// while the program is busy. The program runs in a scratch folder: no crash,
// no hang, no undefined behaviour, a normal end, and no temporary file left.
#include "tests/support/program_keys.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "frame/main_loop.h"
#include "platform/key_script.h"

namespace {

using namespace kalmiro;
namespace fs = std::filesystem;

struct Step {
  KeyEvent key;
  bool ahead = false;
};

// Keys from the fuzz input. Only keys typed ahead are waiting, so ESC drops
// just those and every other key reaches a prompt; no snaps are written.
class ByteKeys : public Frontend {
 public:
  explicit ByteKeys(std::vector<Step> steps) : steps_(std::move(steps)) {}
  KeyEvent waitKey() override {
    if (next_ >= steps_.size()) throw ScriptEnded{};
    KeyEvent key = steps_[next_++].key;
    shift_ = key.shift;
    clock_ += 0.25;
    return key;
  }
  bool keyWaiting() override { return next_ < steps_.size() && steps_[next_].ahead; }
  bool shiftHeld() const override { return shift_; }
  double timeOfDay() override { return clock_; }
  void playTune(std::string_view) override {}

 private:
  std::vector<Step> steps_;
  size_t next_ = 0;
  bool shift_ = false;
  double clock_ = 12 * 3600.0;
};

// What a byte can stand for: one realistic key, or the keys that go back to
// the menu and start one of its topics. The byte value after the last of
// them marks the next key as typed ahead.
const std::vector<std::vector<KeyEvent>>& choices() {
  static const std::vector<std::vector<KeyEvent>> all = [] {
    std::vector<std::vector<KeyEvent>> list;
    auto add = [&](const std::string& script) {
      std::vector<KeyEvent> keys;
      for (const ScriptStep& step : parseKeyScript(script).steps) keys.push_back(step.key);
      list.push_back(keys);
    };
    for (const std::string& key : testing_support::realisticKeys()) add(key);
    for (const auto& topic : testing_support::menuTopics())
      add("{Esc}{Esc}{Esc}" + testing_support::topicKeys(topic));
    return list;
  }();
  return all;
}

// The scratch folder of this process.
fs::path scratchFolder() {
  return fs::temp_directory_path() / ("kalmiro_fuzz_program_" + std::to_string(::getpid()));
}

void removeScratch() {
  std::error_code ignored;
  fs::remove_all(scratchFolder(), ignored);
}

[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "program_keys fuzz: %s\n", what.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 300) return 0;  // long inputs add no new paths, only time
  static const fs::path scratch = [] {
    fs::path dir = scratchFolder();
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::atexit(removeScratch);
    return dir;
  }();
  const size_t count = choices().size();
  std::vector<Step> steps;
  bool ahead = false;
  for (size_t i = 0; i < size; ++i) {
    size_t pick = data[i] % (count + 1);
    if (pick == count) {
      ahead = true;
      continue;
    }
    for (const KeyEvent& key : choices()[pick]) steps.push_back({key, ahead});
    ahead = false;
  }

  const fs::path home = fs::current_path();
  fs::current_path(scratch);
  {
    Display display;
    ByteKeys frontend(std::move(steps));
    Program program(display, frontend);
    try {
      program.init("");
      program.run();
    } catch (const ScriptEnded&) {
    } catch (const Error& error) {
      fail("error outside the main loop: " + error.text());
    }
  }
  fs::current_path(home);
  for (const auto& entry : fs::directory_iterator(scratch)) {
    const std::string name = entry.path().filename().string();
    if (testing_support::isTemporaryFile(name)) fail("temporary file left: " + name);
  }
  for (const auto& entry : fs::directory_iterator(scratch)) fs::remove_all(entry.path());
  return 0;
}
