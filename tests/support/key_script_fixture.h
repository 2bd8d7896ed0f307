#pragma once

// A display, the program state, the screen, the messages and a key reader fed
// by a key script: enough to run one dialogue without the whole program.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/display.h"
#include "platform/headless_frontend.h"
#include "platform/key_script.h"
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
  bool scriptEnded = false;

  // A new key script whose snaps go to the scratch folder `snapFolder`; the
  // screen (switched to text mode) and the state are kept.
  void startKeys(const std::string& keys, const std::string& snapFolder) {
    frontend = std::make_unique<HeadlessFrontend>(display, parseKeyScript(keys),
                                                  tempDir(snapFolder).string());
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
  std::string row(int r) const {
    std::string line;
    for (int c = 1; c <= 80; ++c) line += static_cast<char>(display.text().at(r, c).ch);
    return line;
  }
};

}  // namespace kalmiro::testing_support
