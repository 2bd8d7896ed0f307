/*
 * Builds the dump once as code page 437 lines in textDumpLines and hands it out three ways: joined
 * with a caller's line end, sent to the printer with CR LF, or converted to UTF-8 with LF for a
 * file. All three share one heading and one set of rows, so a change to the layout shows in each.
 */
#include "output/text_dump.h"

#include <vector>

#include "output/printer.h"
#include "platform/code_page.h"

namespace kalmiro {

namespace {

std::vector<std::string> textDumpLines(const TextScreen& screen, const FrameState& state) {
  std::vector<std::string> lines;
  lines.emplace_back();
  lines.push_back("     " + state.programName + " : " +
                  state.menu.text(state.curSection, state.curItem));
  lines.push_back("     " + std::string(70, '\xC4'));
  // Only rows 3..23 are copied, so the dump is three heading lines plus 21 screen lines, 24 lines
  // in all.
  for (int row = 3; row <= 23; ++row) {
    std::string line;
    for (int column = 1; column <= TextScreen::kColumns; ++column) {
      uint8_t ch = screen.at(row, column).ch;
      // Bytes below 0x20 become blanks, so a control byte in a cell never reaches the printer as a
      // command.
      line += static_cast<char>(ch < ' ' ? ' ' : ch);
    }
    lines.push_back(line);
  }
  return lines;
}

}  // namespace

std::string textDumpText(const TextScreen& screen, const FrameState& state,
                         std::string_view lineEnd) {
  std::string out;
  for (const std::string& line : textDumpLines(screen, state)) {
    out += line;
    out += lineEnd;
  }
  return out;
}

void printTextDump(const TextScreen& screen, const FrameState& state, Printer& printer) {
  printer.open();
  printer.write(textDumpText(screen, state, "\r\n"));
  printer.close();
}

std::string textDumpFileText(const TextScreen& screen, const FrameState& state) {
  // Converted line by line: the line ends must stay control characters.
  std::string out;
  for (const std::string& line : textDumpLines(screen, state)) out += cp437ToUtf8(line) + "\n";
  return out;
}

}  // namespace kalmiro
