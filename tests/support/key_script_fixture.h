#pragma once

// A display, the program state, the screen, the messages and a key reader fed
// by a key script: enough to run one dialogue without the whole program.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/display.h"
#include "platform/headless_frontend.h"
#include "platform/key_script.h"
#include "tests/support/files.h"
#include "tests/support/screen_rows.h"
#include "tests/support/temp_dir.h"
#include "ui/frame_state.h"
#include "ui/keyboard.h"
#include "ui/message_list.h"
#include "ui/screen.h"

namespace kalmiro::testing_support {

struct KeyScriptFixture : ::testing::Test {
  Display display;
  FrameState state;
  Screen screen{display, state};
  MessageList messages;
  std::unique_ptr<HeadlessFrontend> frontend;
  std::unique_ptr<Keyboard> keyboard;
  std::filesystem::path snapDir;
  bool scriptEnded = false;

  // A new key script whose snaps go to the scratch folder `snapFolder`; the
  // screen (switched to text mode) and the state are kept.
  void startKeys(const std::string& keys, const std::string& snapFolder) {
    snapDir = tempDir(snapFolder);
    frontend = std::make_unique<HeadlessFrontend>(display, parseKeyScript(keys), snapDir.string());
    keyboard = std::make_unique<Keyboard>(*frontend, state, screen);
    screen.textMode();
  }
  // Runs `dialogue`; a script that runs out ends it quietly.
  template <typename F>
  void run(F dialogue) {
    scriptEnded = false;
    try {
      dialogue();
    } catch (const ScriptEnded&) {
      scriptEnded = true;
    }
  }
  // Text row r (from 1) as code page 437 bytes.
  std::string row(int r) const { return textRow(display.text(), r); }
  // Row r (from 1) of the snap `name` of the current script (UTF-8).
  std::string snapRow(const std::string& name, int r) const {
    return testing_support::snapRow(readFile(snapDir / (name + ".txt")), r);
  }
};

}  // namespace kalmiro::testing_support
