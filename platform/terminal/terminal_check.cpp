// Kept apart from the frontend: term.h defines macros named after every
// terminal capability (columns, lines, ...).
#include "platform/terminal/terminal_check.h"

#include <curses.h>
#include <term.h>

namespace kalmiro::terminal {

std::string terminalProblem(const char* name) {
  if (name == nullptr || *name == '\0') return "TERM is not set";
  const std::string quoted = "TERM=" + std::string(name);
  int status = 0;
  if (setupterm(name, 1, &status) != OK) {
    if (status == 1) return quoted + " is a hardcopy terminal";
    if (status == 0) return quoted + " has no terminfo entry";
    return "the terminfo database was not found";
  }
  std::string problem;
  const char* address = tigetstr("cup");
  if (tigetflag("gn") > 0 || address == nullptr || address == reinterpret_cast<char*>(-1))
    problem = quoted + " cannot place its cursor";
  del_curterm(cur_term);
  return problem;
}

}  // namespace kalmiro::terminal
