#pragma once

#include <memory>

#include "platform/display.h"
#include "platform/frontend.h"
#include "platform/terminal_module.h"

namespace kalmiro {

// Opens the terminal the program was started from with ncurses: the text
// screen as cells, graphics through libchafa, keys decoded from the
// terminal's sequences. The terminal is given back as it was when the
// frontend is destroyed and on SIGINT, SIGTERM, SIGHUP, SIGQUIT and SIGABRT.
// Raises UnusableTerminal, before touching the terminal, when standard input
// and output are not a terminal or the terminal cannot place its cursor.
std::unique_ptr<Frontend> openTerminal(Display& display, TerminalGraphics graphics);

}  // namespace kalmiro
