/*
 * Reads the screens' data lists into the shared FrameState: the page lines go into pageText and
 * the texts after them into topicTexts, which later calls read back by index.
 */
#include "ui/page_text.h"

#include <cstdlib>

#include "data/data_list.h"
#include "data/menu_data.h"
#include "data/page_data.h"
#include "ui/input_mask.h"

namespace kalmiro {

void loadPage(FrameState& state, std::string_view dataList) {
  DataList list(dataList);
  int count = list.readInt();
  // A zero or negative count gives an empty page; every text after the page lines lands in
  // topicTexts.
  state.pageText.assign(static_cast<size_t>(count > 0 ? count : 0), {});
  for (auto& line : state.pageText) line = list.readText();
  state.topicTexts.clear();
  while (!list.atEnd()) state.topicTexts.push_back(list.readText());
}

void showPage(FrameState& state, InputMask& mask, std::string_view dataList) {
  loadPage(state, dataList);
  // The field table is cleared before pm, so only this page's input lines register fields.
  mask.cm();
  mask.pm(state.pageText);
}

const std::string& topicText(const FrameState& state, size_t n) {
  // at throws std::out_of_range for an n past the texts of the last loaded list.
  return state.topicTexts.at(n);
}

void gm_help(FrameState& state) {
  loadPage(state, keyboardPageData());
}

void gm_setr(FrameState& state) {
  DataList list(keyBarData());
  // pageText is left as it was; only the captions change.
  state.topicTexts.clear();
  while (!list.atEnd()) state.topicTexts.push_back(list.readText());
}

FileDialogueTexts gm_file() {
  DataList list(fileDialogueData());
  FileDialogueTexts texts;
  texts.title = list.readText();
  texts.prompt = list.readText();
  texts.driver = list.readText();
  return texts;
}

}  // namespace kalmiro
