// The entry of the terminal module: ncurses and libchafa are loaded with it,
// only when the program runs in a terminal.
#include <cstddef>
#include <cstring>
#include <exception>

#include "platform/terminal/terminal_frontend.h"
#include "platform/terminal_module.h"

namespace {

// Copies at most errorSize - 1 bytes of the reason and always ends the buffer with a terminator; a
// zero-sized buffer is left untouched.
void copyReason(const char* reason, char* error, std::size_t errorSize) {
  if (errorSize == 0) return;
  std::strncpy(error, reason, errorSize - 1);
  error[errorSize - 1] = '\0';
}

}  // namespace

// Tells the caller through status why no frontend came back: kUnusable for an UnusableTerminal,
// kFailed for any other standard exception, each with its reason copied into error.
extern "C" kalmiro::Frontend* kalmiro_open_terminal(kalmiro::Display* display,
                                                    kalmiro::TerminalGraphics graphics,
                                                    kalmiro::TerminalStatus* status, char* error,
                                                    std::size_t errorSize) {
  try {
    // release() hands ownership of the frontend to the caller across the C boundary.
    kalmiro::Frontend* frontend = kalmiro::openTerminal(*display, graphics).release();
    *status = kalmiro::TerminalStatus::kOpened;
    return frontend;
  } catch (const kalmiro::UnusableTerminal& e) {
    *status = kalmiro::TerminalStatus::kUnusable;
    copyReason(e.what(), error, errorSize);
  } catch (const std::exception& e) {
    *status = kalmiro::TerminalStatus::kFailed;
    copyReason(e.what(), error, errorSize);
  }
  return nullptr;
}
