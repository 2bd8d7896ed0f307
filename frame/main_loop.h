#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "frame/options.h"
#include "output/printer.h"
#include "platform/display.h"
#include "platform/frontend.h"
#include "ui/data_files.h"
#include "ui/frame_state.h"
#include "ui/help.h"
#include "ui/input_mask.h"
#include "ui/keyboard.h"
#include "ui/mask_builders.h"
#include "ui/message_list.h"
#include "ui/screen.h"
#include "ui/topic.h"

namespace kalmiro {

// The whole program: its state, screen and key reader, start-up, the menu
// and the main loop. A frontend presents the display and delivers the keys.
class Program {
 public:
  // `printerCommand` empty: printer output goes to a file.
  Program(Display& display, Frontend& frontend, std::string printerCommand = {});

  // Start-up: module tables, options from the argument text (the
  // command-line words joined and upper-cased inside), modes, windows,
  // colours, help index, title page.
  void init(const std::string& argumentText);
  // The main loop; returns after QUIT.
  void run();

  // titel: draws the title page, keeps it, and reads the menu tables.
  void titel();
  // menue: the menu dialogue; leaves the choice in curSection/curItem.
  void menue();

  FrameState& state() { return state_; }
  Screen& screen() { return screen_; }
  Keyboard& keyboard() { return keyboard_; }
  const MessageList& messages() const { return messages_; }
  // What topics borrow; tests run single topics through it.
  TopicContext& context() { return context_; }

 private:
  // Runs the topic of the chosen menu item from the topic table; items
  // without a topic say "Not available" and return to the menu.
  void dispatch();
  void drawMenu();
  bool menuKey(int key);

  Display& display_;
  FrameState state_;
  Screen screen_;
  Keyboard keyboard_;
  MessageList messages_;
  Printer printer_;
  InputMask mask_;
  MaskBuilders builders_;
  DataFiles files_;
  Help help_;
  ModuleStates modules_;
  TopicContext context_;
  TextImage titleScreen_;
};

// Opens the window frontend on a display; raises kalmiro::StartupError when no
// display can be opened.
using WindowOpener = std::function<std::unique_ptr<Frontend>(Display&, const CommandLine&)>;

// Runs the program for a command line (argv without the program name) and
// returns the process exit status: 0 after QUIT or a finished key script, 2
// for a bad command line or key script, 1 when no window can be opened, a
// snap cannot be written or memory runs out outside the main loop.
// `openWindow` is empty in builds without a window frontend.
int runKalmiro(const std::vector<std::string>& args, const WindowOpener& openWindow,
               std::ostream& out, std::ostream& err);

}  // namespace kalmiro
