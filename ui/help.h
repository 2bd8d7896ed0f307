#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace kalmiro {

class Screen;
class Keyboard;
class MessageList;
class DataFiles;
struct FrameState;

// Byte values of the topic markers of the documentation file: "«" and "»"
// in code page 437.
inline constexpr char kStartMarker = '\xAE';
inline constexpr char kEndMarker = '\xAF';

// Where helpIndex keeps the start (kind 1) or end (kind 2) of topic (s, i),
// s = 0..7, i = 1..12.
inline size_t helpIndexSlot(int section, int item, int kind) {
  return static_cast<size_t>((section * 12 + (item - 1)) * 2 + (kind - 1));
}

// The help services: keyboard page (F1), context help (F2), the list
// viewer, the screen editor (F5) and the help index.
class Help {
 public:
  Help(Screen& screen, Keyboard& keyboard, FrameState& state, const MessageList& messages,
       DataFiles& files)
      : screen_(screen), keyboard_(keyboard), state_(state), messages_(messages), files_(files) {}

  // The documentation file: programDir + programName + ".DOC" when a
  // directory was given; otherwise the current directory, then beside the
  // executable (and its data folder). The index file sits beside it.
  std::filesystem::path docPath() const;
  std::filesystem::path indexPath() const;

  // Start-up: reads the index file into helpIndex; rebuilds it with scan
  // when it is missing, short, damaged, older than the documentation, or has
  // an entry that is not the byte number of its marker in the text.
  void checkIndex();
  // scan: rebuilds helpIndex from the first two 60000-byte blocks of the
  // documentation file (a regular file of at most 1 MiB) and writes the index
  // file. A documentation file that cannot be read is shown in the error box;
  // an index file that cannot be written is not, the index then lives in
  // memory only. curSection and curItem are not touched.
  void scan();

  // help (F1): the keyboard page until ESC; F2 there shows section 0 topic 1.
  void help();
  // help2 (F2): the documentation topic of the current menu item, or of
  // section 0 item helpContext when that is not 0.
  void help2();
  // browse: shows listText under the bars of screen kind 5 (help) or 6
  // (list); from 20 lines on with a scroll bar.
  void browse(int kind);
  // page: 19 lines of listText after line `top` at rows 4..22.
  void page(int top);
  // aload: shows a text file (its first 500 lines) in the list viewer; only
  // a regular file is opened.
  void aload(const std::string& name);

  // editor (F5): types text anywhere on the screen until ESC. With the name
  // "EDIT.TMP" the screen is given back unchanged afterwards.
  void editor(const std::string& name);
  // ed: one character at an editor position (graphics: a cell of the 80 x 50
  // grid) in the colour of the letter.
  void ed(int row, int column, int ch, char colour);
  // scroll: moves the text of the rectangle by one line, down for -1, up
  // for 1.
  void scroll(int firstRow, int firstColumn, int lastRow, int lastColumn, int direction);

  // The help index: start and end of every topic (see helpIndexSlot).
  const std::vector<double>& index() const { return index_; }

 private:
  void showHelpText(const std::string& text);

  Screen& screen_;
  Keyboard& keyboard_;
  FrameState& state_;
  const MessageList& messages_;
  DataFiles& files_;
  std::vector<double> index_ = std::vector<double>(8 * 12 * 2, 0.0);
};

}  // namespace kalmiro
