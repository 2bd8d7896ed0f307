#pragma once

// The keyboard, mask, data-file and help services wired as the program wires
// them, on a headless frontend that records the screen before every key it
// hands out. Each test works in a scratch directory of its own, since the
// data files live in the current directory.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/code_page.h"
#include "platform/headless_frontend.h"
#include "platform/key_script.h"
#include "platform/utf8.h"
#include "tests/support/files.h"
#include "tests/support/screen_rows.h"
#include "tests/support/temp_dir.h"
#include "ui/data_files.h"
#include "ui/help.h"
#include "ui/input_mask.h"
#include "ui/keyboard.h"
#include "ui/message_list.h"
#include "ui/screen.h"

namespace kalmiro::testing_support {

namespace fs = std::filesystem;

// Keeps what was shown (text and picture) each time a key is read. A new
// key script can be loaded, so the services built on it live on.
class RecordingFrontend : public Frontend {
 public:
  explicit RecordingFrontend(Display& display) : display_(display) {}
  // The next key script; what was recorded of the last one is dropped.
  void load(const std::string& keys, const std::string& snapDir) {
    inner_ = std::make_unique<HeadlessFrontend>(display_, parseKeyScript(keys), snapDir);
    screens.clear();
    pictures.clear();
    existing.clear();
  }
  KeyEvent waitKey() override {
    screens.push_back(display_.screenText());
    pictures.push_back(display_.graphics().framebuffer().pixels());
    existing.push_back(fs::exists("EDIT.TMP") || fs::exists("HELP.TEMP"));
    return inner_->waitKey();
  }
  bool keyWaiting() override { return inner_->keyWaiting(); }
  bool shiftHeld() const override { return inner_->shiftHeld(); }
  double timeOfDay() override { return inner_->timeOfDay(); }
  void playTune(std::string_view notes) override { inner_->playTune(notes); }

  std::vector<std::string> screens;
  std::vector<std::vector<uint8_t>> pictures;
  std::vector<bool> existing;  // a temporary screen file was on disk

 private:
  Display& display_;
  std::unique_ptr<HeadlessFrontend> inner_;
};

// Columns column..column + length - 1 of a screen row, as UTF-8.
inline std::string part(const std::string& row, int column, int length) {
  std::string bytes = utf8ToCp437(row);
  if (static_cast<size_t>(column - 1) >= bytes.size()) return {};
  return cp437ToUtf8(bytes.substr(column - 1, length));
}

struct ServicesFixture : ::testing::Test {
  Display display;
  FrameState state;
  Screen screen{display, state};
  MessageList messages;
  std::unique_ptr<RecordingFrontend> frontend;
  std::unique_ptr<Keyboard> keyboard;
  std::unique_ptr<InputMask> mask;
  std::unique_ptr<DataFiles> files;
  std::unique_ptr<Help> help;
  fs::path dir;
  fs::path oldDir;
  bool scriptEnded = false;

  void SetUp() override {
    dir = tempDir(std::string("services_") +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    oldDir = fs::current_path();
    fs::current_path(dir);
    state.programName = "KALMIRO";
  }
  void TearDown() override {
    fs::current_path(oldDir);
    fs::remove_all(dir);
  }

  // New key script; the screen, the state and the services are kept.
  void start(const std::string& keys) {
    if (frontend) {
      frontend->load(keys, (dir / "snaps").string());
      return;
    }
    frontend = std::make_unique<RecordingFrontend>(display);
    frontend->load(keys, (dir / "snaps").string());
    keyboard = std::make_unique<Keyboard>(*frontend, state, screen);
    mask = std::make_unique<InputMask>(screen, *keyboard, state, messages);
    files = std::make_unique<DataFiles>(screen, *keyboard, state, messages);
    help = std::make_unique<Help>(screen, *keyboard, state, messages, *files);
    KeyServices& services = keyboard->services();
    services.io = [this](int key, const std::string& name) {
      return files->screenFileService(key, name);
    };
    services.help = [this] { help->help(); };
    services.help2 = [this] { help->help2(); };
    services.editor = [this](const std::string& name) { help->editor(name); };
    mask->fileServices().save = [this](MaskData& data) { files->savem(data); };
    mask->fileServices().load = [this](MaskData& data) { files->loadm(data); };
  }
  template <typename F>
  void run(F dialogue) {
    scriptEnded = false;
    try {
      dialogue();
    } catch (const ScriptEnded&) {
      scriptEnded = true;
    }
  }
  // The screen as recorded before the n-th key (from 0).
  std::string shown(size_t n, int row) const {
    return n < frontend->screens.size() ? snapRow(frontend->screens[n], row) : "<no screen>";
  }
  std::string now(int row) const { return snapRow(display.screenText(), row); }
};

}  // namespace kalmiro::testing_support
