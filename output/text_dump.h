#pragma once

#include <string>
#include <string_view>

#include "platform/text_screen.h"
#include "ui/frame_state.h"

namespace kalmiro {

class Printer;

// The text dump as code page 437 bytes, `lineEnd` after every line: an empty
// line, "     " + programName + " : " + the current menu item's text, "     "
// and 70 "─", then screen rows 3..23 as 80 characters each, every character
// below the blank shown as a blank.
std::string textDumpText(const TextScreen& screen, const FrameState& state,
                         std::string_view lineEnd);

// textdump to the printer: the bytes of textDumpText with CR LF line ends.
// Printer failures raise the printer's error.
void printTextDump(const TextScreen& screen, const FrameState& state, Printer& printer);

// The text dump as a file holds it: UTF-8 text with LF line ends.
std::string textDumpFileText(const TextScreen& screen, const FrameState& state);

}  // namespace kalmiro
