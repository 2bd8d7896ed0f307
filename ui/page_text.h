#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ui/frame_state.h"

namespace kalmiro {

// The page-text routines: each loads the page lines of one screen into
// pageText and its fixed texts into topicTexts from its data list.

// Reads a page list: the number of page lines, the page lines, and every
// text after them into topicTexts.
void loadPage(FrameState& state, std::string_view dataList);

class InputMask;
// Loads a page list and shows the page on a cleared field table, its input
// lines registering their fields (loadPage, cm, pm).
void showPage(FrameState& state, InputMask& mask, std::string_view dataList);

// Fixed text n (from 0) of the current topic: its captions after the page.
const std::string& topicText(const FrameState& state, size_t n);

// The keyboard page (21 page lines, rows 3..23 from column 6).
void gm_help(FrameState& state);
// The key-bar texts of the screen kinds -1..6 into topicTexts.
void gm_setr(FrameState& state);
// The file dialogue texts: the list title, the save prompt and the printer
// driver prompt.
struct FileDialogueTexts {
  std::string title;
  std::string prompt;
  std::string driver;
};
FileDialogueTexts gm_file();

}  // namespace kalmiro
