#pragma once

// The terminal frontend lives in a module of its own (kalmiro_terminal.so,
// beside the executable), loaded only by --terminal: other runs never load
// the terminal libraries.

#include <cstddef>
#include <memory>

#include "platform/display.h"
#include "platform/error.h"
#include "platform/frontend.h"

namespace kalmiro {

// How graphics screens are shown in a terminal: chosen by what the terminal
// answers, or forced.
enum class TerminalGraphics { kAuto, kSymbols, kSixel, kKitty };

// What the module's entry reports besides a frontend.
enum class TerminalStatus { kOpened, kUnusable, kFailed };

}  // namespace kalmiro

// The module's entry: opens the terminal frontend on `display`, or returns
// null with the reason in `error` (at most errorSize bytes, terminated) and
// in `status` whether the terminal cannot be used at all.
extern "C" kalmiro::Frontend* kalmiro_open_terminal(kalmiro::Display* display,
                                                    kalmiro::TerminalGraphics graphics,
                                                    kalmiro::TerminalStatus* status, char* error,
                                                    std::size_t errorSize);

namespace kalmiro {

// A terminal the program cannot run in (none, a dumb one, one without
// terminfo entry). Ends the start-up with exit status 2.
class UnusableTerminal : public StartupError {
 public:
  using StartupError::StartupError;
};

// Loads the terminal module from the executable's folder and opens the
// terminal. Raises UnusableTerminal, or StartupError when the module cannot be
// loaded.
std::unique_ptr<Frontend> openModuleTerminal(Display& display, TerminalGraphics graphics);

}  // namespace kalmiro
