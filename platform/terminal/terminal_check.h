#pragma once

#include <string>

namespace kalmiro::terminal {

// Why the terminal named `name` (TERM) cannot show the program, or "" when it
// can: it must be known to terminfo, not a hardcopy or generic terminal, and
// able to place its cursor. Reads the terminfo entry only; writes nothing.
std::string terminalProblem(const char* name);

}  // namespace kalmiro::terminal
