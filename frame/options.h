#pragma once

#include <string>
#include <vector>

#include "platform/display_mode.h"
#include "platform/terminal_module.h"

namespace kalmiro {

// What the command-line words ask for.
struct StartOptions {
  std::string requestedMode{display_mode::kVga};
  bool monoColours = false;  // MONO: colours from the monochrome row
  bool invertDumps = false;  // INV
  bool soundOff = false;     // OFF
  std::string programDir;    // documentation directory, case kept, "" if none
  int section = 0;           // from P<section><item>; 0 when not given
  int item = 0;
};

// Decodes the argument text: the command-line words joined without
// separators. Options are plain substring searches in the upper-cased text;
// the directory runs from the first to the last "\" or "/" (a drive letter
// and colon, or the "." or ".." of a relative path, just before the first
// one included) and keeps its case, and is left out of the option search so
// that letters of a path never read as options.
StartOptions parseStartWords(const std::string& argumentText);

// The argument text of the command-line words: joined without separators,
// with "./" put before a word whose directory would otherwise not begin at
// the word's start ("docs/" becomes "./docs/"), so a relative directory keeps
// its first name whatever word stands before it.
std::string joinStartWords(const std::vector<std::string>& words);

// Our own "--" options, taken out before the words are joined.
struct CommandLine {
  std::vector<std::string> words;  // at most three, as typed
  bool headless = false;
  bool terminal = false;  // run in the terminal the program was started from
  TerminalGraphics graphics = TerminalGraphics::kAuto;
  bool haveKeys = false;
  std::string keys;  // the key script, from --keys or --keys-file
  std::string snapDir = ".";
  bool print = false;          // snap texts also go to standard output
  std::string printerCommand;  // empty: print to a file
  bool help = false;
  bool version = false;
};

// Splits argv into our options and the program words. Raises
// kalmiro::UsageError for an unknown "--" option, a missing option value or a
// keys file that cannot be read or is too long.
CommandLine parseCommandLine(const std::vector<std::string>& args);

// The usage text printed for --help and after a command-line error.
std::string usageText();

}  // namespace kalmiro
