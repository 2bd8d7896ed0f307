/*
 * Calls the terminal module's entry with a 512-byte error buffer and takes ownership of the
 * frontend it returns. On null it throws UnusableTerminal or StartupError according to the
 * reported status, with the module's message or a default one.
 */
#include "platform/terminal_module.h"

#include <string>

#include "platform/window_module.h"

namespace kalmiro {

std::unique_ptr<Frontend> openModuleTerminal(Display& display, TerminalGraphics graphics) {
  using Open = Frontend* (*)(Display*, TerminalGraphics, TerminalStatus*, char*, std::size_t);
  auto open = reinterpret_cast<Open>(loadModuleEntry("terminal", "kalmiro_open_terminal"));
  char error[512] = {};
  // Starting at kFailed means an entry that leaves the status unset on failure yields
  // StartupError.
  TerminalStatus status = TerminalStatus::kFailed;
  Frontend* frontend = open(&display, graphics, &status, error, sizeof error);
  if (frontend != nullptr) return std::unique_ptr<Frontend>(frontend);
  const std::string reason = error[0] != '\0' ? error : "the terminal could not be opened";
  if (status == TerminalStatus::kUnusable) throw UnusableTerminal(reason);
  throw StartupError(reason);
}

}  // namespace kalmiro
