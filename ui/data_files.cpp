/*
 * Provides the data-file services: the file dialogue, saving and loading mask texts, and saving
 * and loading whole screens. Each file is written and read as a list of items through writeItems
 * and readItems. getfile wraps the private dialogue, saving the screen before and restoring it
 * afterwards, even when an exception is thrown. The choice made in the dialogue reaches savem and
 * loadm through lastFileName in the shared FrameState. Screen files hold either one text-cell
 * item, or one item per pixel row from the bottom followed by the grid text. screenFileService
 * maps function keys to bsave and bload, and keeps the top and bottom bars, the world window and
 * palette entry 0 around them.
 */
#include "ui/data_files.h"

#include <algorithm>
#include <cctype>

#include "data/data_list.h"
#include "data/messages.h"
#include "data/page_data.h"
#include "platform/error.h"
#include "platform/keys.h"
#include "platform/text_trim.h"
#include "ui/field_editor.h"
#include "ui/input_mask.h"
#include "ui/item_file.h"
#include "ui/keyboard.h"
#include "ui/message_list.h"
#include "ui/page_text.h"
#include "ui/screen.h"

namespace kalmiro {

namespace {

// Each cell is stored as two bytes, character then attribute. cellsItem writes this layout,
// putCells reads it, and bload requires exactly this size.
constexpr int kTextScreenBytes = TextScreen::kRows * TextScreen::kColumns * 2;
// Four names per row from row 7, so 44 names fill rows 7 to 17 (index 43 lands on row 7 + 43/4 =
// 17). Names beyond this are counted in `found` but not shown.
constexpr int kMaxListed = 44;
// Mask data files hold a few hundred short texts.
constexpr std::uintmax_t kMaxDataFileBytes = 1 << 20;
// The largest screen file bsave writes: the 640 x 480 picture (the mode with
// the most pixels), one item per row, and the text over it. Anything larger
// is no screen file of ours and is refused before it is read.
constexpr int kLargestPictureWidth = 640;
constexpr int kLargestPictureHeight = 480;
// The limit is the header, plus 480 pixel-row records of 640 bytes, plus one record for the text
// cells.
constexpr std::uintmax_t kMaxScreenFileBytes =
    kItemHeaderBytes + kLargestPictureHeight * itemRecordBytes(kLargestPictureWidth) +
    itemRecordBytes(kTextScreenBytes);

// True when `name` is a plain file name in the current directory with the
// extension `extension` (letters compared without case).
bool ownFile(const std::string& name, std::string_view extension) {
  // The name must be longer than the extension, so ".DAT" alone fails. For example, "a.dat" passes
  // because its last four characters upper-cased are ".DAT", while "x/a.dat" fails on the '/'.
  const std::string tail = "." + upperCase(extension);
  return name.size() > tail.size() && name.find('/') == std::string::npos &&
         upperCase(name.substr(name.size() - tail.size())) == tail;
}

// Runs `work` on window 0 with pixel coordinates (x 1..width, y 1..height
// from the bottom), then restores the window and its coordinates.
template <typename Work>
void onPixels(Graphics& g, Work work) {
  // The current window is re-selected only if it is still open; otherwise window 0 stays selected.
  int window = g.currentWindow();
  g.selectWindow(0);
  WorldWindow world = g.world();
  PixelSize size = g.screenSize();
  g.setWorld(1, size.width, 1, size.height);
  work(g, size);
  g.setWorld(world.x1, world.x2, world.y1, world.y2);
  if (g.isOpen(window)) g.selectWindow(window);
}

// A first cell 'A' with attribute 7 becomes the bytes 'A', 7.
std::string cellsItem(const TextScreen& screen) {
  std::string item;
  item.reserve(kTextScreenBytes);
  for (const Cell& cell : screen.cells()) {
    item += static_cast<char>(cell.ch);
    item += static_cast<char>(cell.attr);
  }
  return item;
}

// Cell i goes to row i / kColumns + 1 and column i % kColumns + 1. The item is indexed without
// checks, so callers must pass exactly kTextScreenBytes bytes.
void putCells(TextScreen& screen, const std::string& item) {
  for (int i = 0; i < TextScreen::kRows * TextScreen::kColumns; ++i)
    screen.put(i / TextScreen::kColumns + 1, i % TextScreen::kColumns + 1,
               Cell{static_cast<uint8_t>(item[2 * i]), static_cast<uint8_t>(item[2 * i + 1])});
}

}  // namespace

// Text mode keeps only the 80 x 25 text. Graphics mode keeps the grid text and the whole picture,
// which is taken in pixel coordinates.
SavedScreen saveScreen(Screen& screen) {
  Display& display = screen.display();
  SavedScreen saved;
  saved.graphics = display.graphicsShown();
  if (!saved.graphics) {
    saved.text = display.text().save(1, 80, 1, 25);
    return saved;
  }
  saved.gridText = display.gridText().save(1, 80, 1, 25);
  onPixels(display.graphics(), [&](Graphics& g, PixelSize size) {
    saved.picture = g.keep(1, 1, size.width, size.height);
  });
  return saved;
}

// The display mode is switched before restoring, so the saved content lands on the mode it was
// taken in.
void restoreScreen(Screen& screen, const SavedScreen& saved) {
  Display& display = screen.display();
  if (!saved.graphics) {
    if (display.graphicsShown()) screen.text(screen_kind::kPlain);
    display.text().restore(saved.text, 1, 1);
    return;
  }
  if (!display.graphicsShown()) screen.graphmode();
  onPixels(display.graphics(),
           [&](Graphics& g, PixelSize) { g.show(saved.picture, 1, 1, Combine::Copy); });
  display.gridText().restore(saved.gridText, 1, 1);
  display.touch();
}

// The screen is restored on every exit, and any exception is rethrown after restoring, so callers
// see the screen as it was.
int DataFiles::getfile(int mode, std::string_view extension) {
  SavedScreen saved = saveScreen(screen_);
  int count = 0;
  try {
    count = dialogue(mode, extension);
  } catch (...) {
    restoreScreen(screen_, saved);
    throw;
  }
  restoreScreen(screen_, saved);
  return count;
}

int DataFiles::dialogue(int mode, std::string_view extension) {
  screen_.text(screen_kind::kMoveOn);
  // Choosing an existing file uses a green frame; typing a name or driver uses a red one.
  char frameColour = mode == 0 ? 'G' : 'R';
  DataList frame(fileFrameData());
  // Each frame record gives a first row, a last row, the left text, a fill character code and the
  // right text. Every row in the range is drawn at column 6 with 62 fill characters.
  while (!frame.atEnd()) {
    int first = frame.readInt();
    int last = frame.readInt();
    std::string left = frame.readText();
    char fill = static_cast<char>(frame.readInt());
    std::string right = frame.readText();
    for (int row = first; row <= last; ++row)
      screen_.disp(row, 6, left + std::string(62, fill) + right, frameColour);
  }
  FileDialogueTexts texts = gm_file();
  screen_.disp(5, 10, texts.title, 'S');

  std::vector<std::string> names = listFiles(".", extension);
  int found = static_cast<int>(names.size());
  int listed = std::min(found, kMaxListed);
  auto place = [](int index, int& row, int& column) {
    row = 7 + index / 4;
    column = 11 + 16 * (index % 4);
  };
  for (int i = 0; i < listed; ++i) {
    int row, column;
    place(i, row, column);
    screen_.disp(row, column, field(upperCase(names[i]), 12), 'n');
  }
  if (found == 0) screen_.disp(7, 11, messages_.text(38), 'R');

  if (mode == 0) {
    // When nothing is listed, any key returns and lastFileName keeps its old value, which is why
    // loadm checks the extension.
    if (listed == 0) {
      keyboard_.getkey();
      return found;
    }
    int selected = 1;
    // Up and Down move by a row of four only when the target stays in range; Left and Right wrap
    // over the whole list. For example, with 6 listed, Down from 5 stays at 5, and Right from 6
    // goes to 1.
    for (;;) {
      int row, column;
      place(selected - 1, row, column);
      screen_.disp(row, column, field(upperCase(names[selected - 1]), 12), 'i');
      int key = keyboard_.getkey();
      screen_.disp(row, column, field(upperCase(names[selected - 1]), 12), 'n');
      if (key == keys::kEnter || key == keys::kPgUp || key == keys::kPgDn) break;
      if (key == keys::kUp && selected - 4 >= 1) selected -= 4;
      if (key == keys::kDown && selected + 4 <= listed) selected += 4;
      if (key == keys::kLeft) selected = selected == 1 ? listed : selected - 1;
      if (key == keys::kRight) selected = selected == listed ? 1 : selected + 1;
    }
    state_.lastFileName = names[selected - 1];
    return found;
  }

  // File names are typed into text fields that take letters, digits and "_".
  const std::string nameCharacters = setausw("alpha_0123456789");
  FieldEditor editor(screen_, keyboard_, state_);
  editor.setTextCharacters(nameCharacters);
  // The name is limited to 8 characters and edited just inside the "[". The extension is appended
  // as given, not upper-cased.
  if (mode == 1 || mode == 2) {
    std::string ext = upperCase(extension);
    screen_.disp(20, 10, texts.prompt + "[        ." + ext + "]", 'S');
    std::string name;
    double value = 0;
    editor.getstr(20, 11 + static_cast<int>(texts.prompt.size()), value, name, 8, 1);
    state_.lastFileName = name + "." + std::string(extension);
    return found;
  }

  // Mode 3: the two printer driver names, prefilled from the last choice.
  InputMask mask(screen_, keyboard_, state_, messages_);
  mask.editor().setTextCharacters(nameCharacters);
  mask.cm();
  mask.say(20, 10, texts.driver + "  F9:" + " [$8 .drv]    " + "F10:" + " [$8 .drv]    ");
  MaskData data(1, 2);
  // A previous choice such as "lj4.drv,epson.drv" is split at the comma and ".DRV" is dropped
  // case-insensitively, giving "lj4" and "epson". Without a comma, the whole text is the first
  // name and the second is empty.
  std::string last = state_.lastFileName;
  size_t comma = last.find(',');
  auto stem = [](std::string part) {
    if (part.size() > 4 && upperCase(part.substr(part.size() - 4)) == ".DRV")
      part.resize(part.size() - 4);
    return part;
  };
  data.text(1, 1) = stem(last.substr(0, comma));
  data.text(1, 2) = comma == std::string::npos ? "" : stem(last.substr(comma + 1));
  mask.rm(data);
  state_.lastFileName = data.text(1, 1) + ".drv," + data.text(1, 2) + ".drv";
  return found;
}

void DataFiles::savem(MaskData& data) {
  for (;;) {
    try {
      // Mode 1 leaves the typed stem plus "." and the extension, so dropping the last four
      // characters gives the stem that validStem checks.
      getfile(1, "DAT");
      const std::string& name = state_.lastFileName;
      // Only the dialogue's own characters make a name, so no path can be
      // given; anything else that reaches here is refused.
      if (!validStem(name.substr(0, name.size() - 4))) raiseMessage(Msg::kImproperInput);
      // Texts go line by line and field by field; loadm reads them back in the same order.
      std::vector<std::string> items;
      for (int line = 1; line <= data.lines(); ++line)
        for (int f = 1; f <= data.fields(); ++f) items.push_back(data.text(line, f));
      writeItems(name, items);
      return;
    } catch (const Error& error) {
      if (error.isEsc()) return;
      disperr(screen_, keyboard_, messages_, error, state_.lastFileName);
    }
  }
}

void DataFiles::loadm(MaskData& data) {
  for (;;) {
    try {
      int found = getfile(0, "DAT");
      // With no file listed the key after "No files found" tries the name
      // chosen last, but only a data file: help, the help index and screen
      // files leave their names there too, and none of them is mask data.
      if (found == 0 && !ownFile(state_.lastFileName, "DAT")) return;
      ItemReadResult file = readItems(state_.lastFileName, kMaxDataFileBytes);
      // A damaged file is refused whole: half of one mask's texts with the
      // rest of another's would be worse than none.
      if (!file.complete) throw Error(Error::kWrongFileType, "Wrong file type");
      // `next` advances for every field, so a file's texts fill positions in order, and any items
      // beyond the mask's fields are ignored.
      size_t next = 0;
      for (int line = 1; line <= data.lines(); ++line)
        for (int f = 1; f <= data.fields(); ++f, ++next)
          if (next < file.items.size()) data.text(line, f) = file.items[next];
      return;
    } catch (const Error& error) {
      if (error.isEsc()) return;
      disperr(screen_, keyboard_, messages_, error, state_.lastFileName);
    }
  }
}

void DataFiles::bsave(const std::string& name) {
  Display& display = screen_.display();
  std::vector<std::string> items;
  if (!display.graphicsShown()) {
    items.push_back(cellsItem(display.text()));
  } else {
    const Framebuffer& fb = display.graphics().framebuffer();
    const int width = fb.width();
    const int height = fb.height();
    // One item per pixel row from the bottom, then the text written over
    // the picture so it comes back with it.
    for (int y = 1; y <= height; ++y) {
      // Item y = 1 is the last framebuffer row: with height 480, y = 1 starts at offset 479 *
      // width. This gives the bottom-up order of the world coordinates.
      const uint8_t* row = fb.pixels().data() + static_cast<size_t>(height - y) * width;
      items.emplace_back(reinterpret_cast<const char*>(row), static_cast<size_t>(width));
    }
    items.push_back(cellsItem(display.gridText()));
  }
  writeItems(name, items);
  // The ready tune plays only after writeItems returns; a write error propagates before it.
  ready(keyboard_, state_);
}

bool DataFiles::bload(const std::string& name, int mode) {
  // The name is set first so the error box shows the file that failed.
  state_.lastFileName = name;
  Display& display = screen_.display();
  try {
    ItemReadResult file = readItems(name, kMaxScreenFileBytes);
    const auto& items = file.items;
    if (!display.graphicsShown()) {
      if (items.empty() || items[0].size() != kTextScreenBytes)
        throw Error(Error::kWrongFileType, "Wrong file type");
      putCells(display.text(), items[0]);
    } else {
      Graphics& g = display.graphics();
      PixelSize size = g.screenSize();
      // At least `height` items, each exactly `width` bytes, are required. A file from another
      // screen size is refused before any pixel changes.
      bool fits = static_cast<int>(items.size()) >= size.height;
      for (int y = 0; fits && y < size.height; ++y)
        fits = static_cast<int>(items[y].size()) == size.width;
      if (!fits) throw Error(Error::kWrongFileType, "Wrong file type");
      onPixels(g, [&](Graphics& graphics, PixelSize) {
        PixelImage row{size.width, 1, {}};
        for (int y = 1; y <= size.height; ++y) {
          row.pixels.assign(items[y - 1].begin(), items[y - 1].end());
          // Item y - 1 is drawn at world row y, matching bsave's bottom-up order. Mode 1 ORs the
          // pixels; any other mode copies them.
          graphics.show(row, 1, y, mode == 1 ? Combine::Or : Combine::Copy);
        }
      });
      // The grid text is replaced only in mode 0, and only when a full-sized text item follows the
      // rows; an overlay keeps the current text.
      if (mode == 0 && static_cast<int>(items.size()) > size.height &&
          items[size.height].size() == kTextScreenBytes)
        putCells(display.gridText(), items[size.height]);
      display.touch();
    }
    ready(keyboard_, state_);
    return true;
  } catch (const Error& error) {
    disperr(screen_, keyboard_, messages_, error, state_.lastFileName);
    return false;
  }
}

bool DataFiles::screenFileService(int key, const std::string& fileName) {
  Display& display = screen_.display();
  bool graphics = display.graphicsShown();
  // In text mode without a file name, the key is left unhandled.
  if (!graphics && fileName.empty()) return false;
  bool shifted = keys::isModifiedF(key);
  if (key != keys::kF6 && !shifted) return false;

  Graphics& g = display.graphics();
  const WorldWindow world = g.world();
  const Rgb background = display.palette().at(0);
  BarImage top, bottom;
  // The bars are kept before any file work and put back at the end.
  screen_.bakr(top, bottom);
  if (key == keys::kF6) {
    if (graphics && !fileName.empty()) bload(fileName, 1);
  } else {
    // The number is the key's distance from Shift F1, taken modulo 10; Shift F1 gives KA1.SCR.
    int n = (key - keys::kShiftF1) % 10 + 1;
    std::string name = "KA" + std::to_string(n) + ".SCR";
    // Keys below Ctrl F1 save, keys below Alt F1 overlay, and the rest replace the screen.
    if (key < keys::kCtrlF1) {
      try {
        bsave(name);
      } catch (const Error& error) {
        // The bars are put back before the error box and kept again afterwards, so the final
        // restore still has them.
        screen_.rstr(top, bottom);
        disperr(screen_, keyboard_, messages_, error, name);
        screen_.bakr(top, bottom);
      }
    } else {
      bload(name, key < keys::kAltF1 ? 1 : 0);
    }
  }
  screen_.rstr(top, bottom);
  // The world window is reset only in graphics mode, the mode whose coordinates the file work
  // used.
  if (graphics) g.setWorld(world.x1, world.x2, world.y1, world.y2);
  display.palette().set(0, background);
  display.touch();
  return true;
}

}  // namespace kalmiro
