#include "ui/help.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>

#include "data/messages.h"
#include "data/page_line.h"
#include "platform/error.h"
#include "platform/file_io.h"
#include "platform/keys.h"
#include "platform/program_folder.h"
#include "ui/data_files.h"
#include "ui/item_file.h"
#include "ui/keyboard.h"
#include "ui/message_list.h"
#include "ui/page_text.h"
#include "ui/screen.h"

namespace kalmiro {

namespace fs = std::filesystem;

namespace {

constexpr int kBlock = 60000;
// Only the first two blocks of the documentation are ever read: the index
// covers no more. A file of more than 1 MiB is no documentation file of ours
// and is refused before anything is read.
constexpr std::uintmax_t kMaxDocBytes = 1 << 20;
// The index holds 192 numbers of at most 24 characters each.
constexpr std::uintmax_t kMaxIndexBytes = 64 << 10;
constexpr size_t kHelpLines = 200;
constexpr size_t kListLines = 500;
constexpr const char* kHelpTemp = "HELP.TEMP";

// True when nothing in the folder carries `name`: the help page and the
// editor put the picture into their file only then, so a user's file of
// that name is neither replaced nor deleted.
bool nameFree(const char* name) {
  std::error_code ec;
  return fs::symlink_status(name, ec).type() == fs::file_type::not_found;
}

// What covers the screen while a help page is shown: the picture goes to
// HELP.TEMP in graphics mode (kept in memory should that name be taken or
// the file fail), the text screen stays in memory.
struct Cover {
  bool file = false;
  SavedScreen saved;
};

Cover cover(Screen& screen, DataFiles& files) {
  Cover c;
  if (screen.display().graphicsShown() && nameFree(kHelpTemp)) {
    try {
      files.bsave(kHelpTemp);
      c.file = true;
      return c;
    } catch (const Error&) {
      unsave(kHelpTemp);
    }
  }
  c.saved = saveScreen(screen);
  return c;
}

void uncover(Screen& screen, DataFiles& files, const Cover& c) {
  if (c.file) {
    screen.graphik();
    files.bload(kHelpTemp, 0);
    unsave(kHelpTemp);
  } else {
    restoreScreen(screen, c.saved);
  }
}

void setMix0(Display& display, double red, double green, double blue) {
  display.palette().set(0, red, green, blue);
  display.touch();
}

// Opens the documentation file: a regular file of at most kMaxDocBytes.
FileHandle openDoc(const fs::path& path) {
  FileHandle file = openRegularFileOrRaise(path);
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) throw Error(Error::kFileIo, "Cannot read " + path.string());
  if (static_cast<std::uintmax_t>(info.st_size) > kMaxDocBytes)
    throw Error(Error::kWrongFileType, "File too large: " + path.string());
  return file;
}

// Up to `length` bytes of the open documentation file from byte `offset`
// (from 0); fewer at its end.
std::string readDoc(const FileHandle& file, const fs::path& path, std::uintmax_t offset,
                    size_t length) {
  std::string bytes(length, '\0');
  size_t done = 0;
  while (done < length) {
    ssize_t n =
        ::pread(file.get(), bytes.data() + done, length - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw Error(Error::kFileIo, "Cannot read " + path.string());
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  bytes.resize(done);
  return bytes;
}

// The first two blocks of the documentation: all that scan searches.
std::string readDocHead(const fs::path& path) {
  return readDoc(openDoc(path), path, 0, 2 * kBlock);
}

// The marker text of topic (s, i): "«" or "»", the section digit and the item
// character.
std::string marker(int section, int item, int kind) {
  static constexpr std::string_view kSections = "01234567";
  static constexpr std::string_view kItems = "123456789ABC";
  return {kind == 1 ? kStartMarker : kEndMarker, kSections[section], kItems[item - 1]};
}

// True when `value` can be a byte number that scan gives: 0 for no topic, or
// a whole number within the two blocks it searches.
bool inScanRange(double value) {
  return value == 0 || (value >= 1 && value <= 2.0 * kBlock && value == std::floor(value));
}

// True when every entry of an index read from the file may be used with the
// documentation `head` (its first two blocks): each is 0 or the byte number
// of its own marker.
bool indexFitsText(const std::vector<double>& index, const std::string& head) {
  for (int s = 0; s <= 7; ++s)
    for (int i = 1; i <= 12; ++i)
      for (int k = 1; k <= 2; ++k) {
        const double value = index[helpIndexSlot(s, i, k)];
        if (!inScanRange(value)) return false;
        if (value == 0) continue;
        const size_t at = static_cast<size_t>(value) - 1;
        if (at >= head.size() || head.compare(at, 3, marker(s, i, k)) != 0) return false;
      }
  return true;
}

}  // namespace

fs::path Help::docPath() const {
  const std::string name = (state_.programName.empty() ? "KALMIRO" : state_.programName) + ".DOC";
  if (!state_.programDir.empty()) return fs::path(state_.programDir + name);
  std::error_code ec;
  if (fs::is_regular_file(name, ec)) return name;
  fs::path folder = programFolder();
  if (!folder.empty())
    for (const fs::path& candidate : {folder / name, folder / "data" / name})
      if (fs::is_regular_file(candidate, ec)) return candidate;
  return name;
}

fs::path Help::indexPath() const {
  fs::path path = docPath();
  path.replace_extension(".HLP");
  return path;
}

void Help::checkIndex() {
  const fs::path index = indexPath();
  try {
    ItemReadResult file = readItems(index, kMaxIndexBytes);
    std::error_code ec1, ec2;
    auto indexTime = fs::last_write_time(index, ec1);
    auto docTime = fs::last_write_time(docPath(), ec2);
    // An index older than the documentation would point into old text.
    bool current = ec1 || ec2 || indexTime >= docTime;
    if (current && file.items.size() >= index_.size()) {
      std::vector<double> values;
      for (size_t i = 0; i < index_.size(); ++i) values.push_back(itemNumber(file.items[i]));
      // The index must point at the markers of the text it belongs to. A
      // documentation file that cannot be read makes every topic fail with
      // its own message later, so the index is then only checked for range.
      std::string head;
      bool docRead = true;
      try {
        head = readDocHead(docPath());
      } catch (const Error&) {
        docRead = false;
      }
      bool fits = docRead ? indexFitsText(values, head)
                          : std::all_of(values.begin(), values.end(), inScanRange);
      if (fits) {
        index_ = values;
        return;
      }
    }
  } catch (const Error&) {
    // Missing or damaged: rebuilt below.
  }
  scan();
}

void Help::scan() {
  const std::string name = (state_.programName.empty() ? "KALMIRO" : state_.programName);
  screen_.disp(1, 1, "Scanning " + name + ".HLP", 'n');
  const fs::path doc = docPath();
  state_.lastFileName = doc.string();
  std::vector<double> index(index_.size(), 0.0);
  try {
    const std::string head = readDocHead(doc);
    for (int b = 0; b < 2; ++b) {
      std::string_view block =
          std::string_view(head).substr(std::min<size_t>(b * kBlock, head.size()), kBlock);
      for (int s = 0; s <= 6; ++s)
        for (int i = 1; i <= 12; ++i)
          for (int k = 1; k <= 2; ++k) {
            size_t p = block.find(marker(s, i, k));
            if (p == std::string::npos) continue;
            index[helpIndexSlot(s, i, k)] = static_cast<double>(p + 1) + kBlock * b;
            screen_.disp(s + 3, i, "*", 'n');
          }
    }
  } catch (const Error& error) {
    disperr(screen_, keyboard_, messages_, error, state_.lastFileName);
    return;
  }
  index_ = index;
  // The file only spares the next start a scan. Where it cannot be written
  // (a read-only installation, a full disk) the index serves from memory
  // without a word, and something under its name that is not a regular file
  // (a FIFO, a folder) is left alone.
  const fs::path indexFile = indexPath();
  std::error_code ec;
  const fs::file_status status = fs::status(indexFile, ec);
  if (fs::exists(status) && !fs::is_regular_file(status)) return;
  std::vector<std::string> items;
  for (double value : index) items.push_back(numberItem(value));
  try {
    writeItems(indexFile, items);
  } catch (const Error&) {
    // Kept in memory only.
  }
}

void Help::help2() {
  std::string text;
  try {
    const fs::path doc = docPath();
    state_.lastFileName = doc.string();
    // Opened and checked first, so a missing or unusable file is reported
    // before a missing topic.
    const FileHandle file = openDoc(doc);
    int s = state_.helpContext == 0 ? state_.curSection : 0;
    int i = state_.helpContext == 0 ? state_.curItem : state_.helpContext;
    double start = 0;
    double end = 0;
    if (s >= 0 && s <= 7 && i >= 1 && i <= 12) {
      start = index_.at(helpIndexSlot(s, i, 1));
      end = index_.at(helpIndexSlot(s, i, 2));
    }
    double length = end - start;
    if (!(length > 0) || start < 1 || !inScanRange(start) || !inScanRange(end))
      raiseMessage(Msg::kNoHelp);
    text = readDoc(file, doc, static_cast<std::uintmax_t>(start - 1), static_cast<size_t>(length));
  } catch (const Error& error) {
    disperr(screen_, keyboard_, messages_, error, state_.lastFileName);
    return;
  }
  showHelpText(text);
}

void Help::showHelpText(const std::string& text) {
  Cover c = cover(screen_, files_);
  state_.listText.clear();
  // Lines end in CR LF, and also in a lone LF or CR where the file was
  // written elsewhere; text after the last line end is not shown.
  size_t lineStart = 0;
  for (size_t eol = text.find_first_of("\r\n");
       eol != std::string::npos && state_.listText.size() < kHelpLines;
       eol = text.find_first_of("\r\n", lineStart)) {
    std::string_view line = std::string_view(text).substr(lineStart, eol - lineStart);
    state_.listText.push_back(field(line.size() > 7 ? line.substr(7) : "", 70));
    lineStart = eol + 1;
    if (text[eol] == '\r' && lineStart < text.size() && text[lineStart] == '\n') ++lineStart;
  }
  browse(screen_kind::kHelp);
  uncover(screen_, files_, c);
  state_.keyCode = 0;
}

void Help::help() {
  Display& display = screen_.display();
  const Rgb mix0 = display.palette().at(0);
  const auto pageText = state_.pageText;
  const auto topicTexts = state_.topicTexts;
  Cover c = cover(screen_, files_);
  screen_.text(screen_kind::kHelp);
  setMix0(display, 2 / 3.0, 2 / 3.0, 1 / 3.0);
  gm_help(state_);
  for (const std::string& line : state_.pageText) {
    PageLine part = splitPageLine(line);
    screen_.disp(part.row, part.column, part.text, 'S');
  }
  const std::string_view note = keyboard_.frontend().keyboardNote();
  if (!note.empty()) screen_.disp(24, 6, std::string(note), 'S');
  for (;;) {
    int key = keyboard_.readRaw();
    if (key == keys::kEsc) break;
    if (key == keys::kF2) {
      int context = state_.helpContext;
      state_.helpContext = 1;
      help2();
      state_.helpContext = context;
    }
    setMix0(display, 2 / 3.0, 2 / 3.0, 1 / 3.0);
  }
  state_.pageText = pageText;
  state_.topicTexts = topicTexts;
  uncover(screen_, files_, c);
  display.palette().set(0, mix0);
  display.touch();
  state_.keyCode = 0;
}

void Help::page(int top) {
  const auto& lines = state_.listText;
  for (int r = 0; r < 19; ++r) {
    size_t i = static_cast<size_t>(top + r);
    screen_.disp(4 + r, 6, i < lines.size() ? field(lines[i], 70) : std::string(70, ' '), 'S');
  }
}

void Help::scroll(int firstRow, int firstColumn, int lastRow, int lastColumn, int direction) {
  screen_.display().text().scroll(firstColumn, lastColumn, firstRow, lastRow, direction,
                                  static_cast<uint8_t>(screen_.farbe('n')));
}

void Help::browse(int kind) {
  Display& display = screen_.display();
  const int count = static_cast<int>(state_.listText.size());
  screen_.text(kind);
  const Rgb mix0 = display.palette().at(0);
  auto helpMix = [&] {
    if (kind == screen_kind::kHelp) setMix0(display, 2 / 3.0, 2 / 3.0, 1 / 3.0);
  };
  helpMix();
  page(0);
  if (count < 20) {
    while (keyboard_.readRaw() != keys::kEsc) helpMix();
    display.palette().set(0, mix0);
    display.touch();
    return;
  }
  screen_.disp(3, 77, "\xDA\xC4\xBF", 'S');
  for (int row = 4; row <= 22; ++row) screen_.disp(row, 77, "\xB3 \xB3", 'S');
  screen_.disp(23, 77, "\xC0\xC4\xD9", 'S');
  const int last = count - 19;
  int top = 0;
  for (;;) {
    int barRow = 18 * top / last + 4;
    screen_.disp(barRow, 78, "\xB2", 'S');
    int key = mf2(keyboard_.readRaw(), keyboard_.shiftHeld());
    helpMix();
    screen_.disp(barRow, 78, " ", 'S');
    switch (key) {
      case keys::kHome:
        top = 0;
        page(top);
        break;
      case keys::kUp:
        if (top > 0) {
          --top;
          scroll(4, 6, 22, 76, -1);
          screen_.disp(4, 6, field(state_.listText[top], 70), 'S');
        }
        break;
      case keys::kDown:
        if (top < last) {
          ++top;
          scroll(4, 6, 22, 76, 1);
          screen_.disp(22, 6, field(state_.listText[top + 18], 70), 'S');
        }
        break;
      case keys::kPgUp:
        top = std::max(top - 19, 0);
        page(top);
        break;
      case keys::kPgDn:
        top = std::min(top + 19, last);
        page(top);
        break;
      case keys::kEnd:
        top = last;
        page(top);
        break;
      case keys::kEsc:
        display.palette().set(0, mix0);
        display.touch();
        return;
      default:
        break;
    }
  }
}

void Help::aload(const std::string& name) {
  state_.lastFileName = name;
  state_.listText.clear();
  bool opened = false;
  try {
    FileHandle file = openRegularFileOrRaise(name);
    opened = true;
    // Each line is cut as it is read (a CR before its LF still seen), so
    // neither a long file nor a long line is held whole.
    constexpr size_t kKept = 72;
    std::string line;
    bool inLine = false;
    auto endLine = [&] {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      state_.listText.push_back(field(line, 70));
      line.clear();
      inLine = false;
    };
    char buffer[4096];
    while (state_.listText.size() < kListLines) {
      ssize_t n = ::read(file.get(), buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) throw Error(Error::kFileIo, "File read error");
      if (n == 0) {
        if (inLine) endLine();
        break;
      }
      for (ssize_t b = 0; b < n && state_.listText.size() < kListLines; ++b) {
        if (buffer[b] == '\n') {
          endLine();
        } else {
          inLine = true;
          if (line.size() < kKept) line += buffer[b];
        }
      }
    }
  } catch (const Error& error) {
    disperr(screen_, keyboard_, messages_, error, name);
    // After a read error the viewer shows the lines read so far.
    if (!opened) return;
  }
  SavedScreen saved = saveScreen(screen_);
  browse(screen_kind::kList);
  restoreScreen(screen_, saved);
}

void Help::ed(int row, int column, int ch, char colour) {
  Display& display = screen_.display();
  std::string text(1, static_cast<char>(ch));
  if (!display.graphicsShown()) {
    display.text().write(row, column, text, static_cast<uint8_t>(screen_.farbe(colour)));
    return;
  }
  Graphics& g = display.graphics();
  g.clearRect(column + 0.1, row - 1.6, column + 1, row - 0.1);
  g.setColour(screen_.farbe(colour));
  g.text(column, row, text, HJust::Left, VJust::Bottom);
  display.touch();
}

void Help::editor(const std::string& name) {
  Display& display = screen_.display();
  Graphics& g = display.graphics();
  const bool graphics = display.graphicsShown();
  const bool temp = name == kEditTemp;
  screen_.setscr(0);
  g.selectWindow(0);
  const WorldWindow world = g.world();

  // F5 gives the screen back as it found it: the picture goes to EDIT.TMP
  // when that name is free, otherwise it stays in memory like the text
  // screen.
  bool savedFile = false;
  SavedScreen saved;
  if (temp && graphics && nameFree(kEditTemp)) {
    try {
      files_.bsave(kEditTemp);
      savedFile = true;
    } catch (const Error&) {
      unsave(kEditTemp);
    }
  }
  if (temp && !savedFile) saved = saveScreen(screen_);

  BarImage top, bottom;
  screen_.bakr(top, bottom);
  screen_.setr(screen_kind::kEditor);
  const int firstRow = graphics ? 5 : 3;
  const int lastRow = graphics ? 48 : 23;
  auto gridCoordinates = [&] {
    if (!display.graphicsShown()) return;
    g.selectWindow(0);
    g.setWorld(1, 80, 50, 1);
  };
  gridCoordinates();
  PixelImage cursor;
  if (graphics) {
    PixelSize size = g.screenSize();
    cursor.width = std::max(1, size.width / 79);
    cursor.height = std::max(1, static_cast<int>(1.5 * size.height / 49));
    cursor.pixels.assign(static_cast<size_t>(cursor.width * cursor.height), 15);
  }

  int row = firstRow;
  int column = 3;
  TextScreen& text = display.text();
  for (;;) {
    setMix0(display, 1, 2 / 3.0, 1 / 3.0);
    if (graphics) {
      g.show(cursor, column, row, Combine::Xor);
      display.touch();
    } else {
      text.setCursor(row, column);
      text.showCursor(true);
    }
    int raw = keyboard_.readRaw();
    setMix0(display, 1, 2 / 3.0, 1 / 3.0);
    if (graphics) {
      g.show(cursor, column, row, Combine::Xor);
      display.touch();
    }
    int key = mf2(raw, keyboard_.shiftHeld());
    if (key == keys::kCtrlRight) key = keys::kSpace;
    if (key == keys::kEsc) break;
    if (key >= keys::kSpace && key <= 253) {
      ed(row, column, key, 'S');
      if (column < 78) {
        ++column;
      } else {
        column = 3;
        row = std::min(row + 1, lastRow);
      }
      continue;
    }
    bool deviceKey = (key >= keys::kF6 && key <= keys::kF10) || keys::isModifiedF(key);
    if (key == keys::kF1 || key == keys::kF2) {
      text.showCursor(false);
      int context = state_.helpContext;
      state_.helpContext = 2;
      help2();
      state_.helpContext = context;
      gridCoordinates();
    } else if (deviceKey) {
      text.showCursor(false);
      screen_.rstr(top, bottom);
      if (keyboard_.services().io) keyboard_.services().io(key, name);
      screen_.setr(screen_kind::kEditor);
      gridCoordinates();
    } else if (key == keys::kHome) {
      column = 3;
    } else if (key == keys::kEnd) {
      column = 78;
    } else if (key == keys::kPgUp) {
      row = firstRow;
    } else if (key == keys::kPgDn) {
      row = lastRow;
    } else if (key == keys::kUp) {
      row = std::max(row - 1, firstRow);
    } else if (key == keys::kDown) {
      row = std::min(row + 1, lastRow);
    } else if (key == keys::kLeft) {
      column = std::max(column - 1, 3);
    } else if (key == keys::kRight) {
      column = std::min(column + 1, 78);
    } else if (key == keys::kBackspace) {
      if (column > 3) {
        --column;
        ed(row, column, ' ', 'S');
      }
    } else if (key == keys::kDelete) {
      ed(row, column, ' ', 'S');
    } else if (key == keys::kEnter) {
      column = 3;
      row = std::min(row + 1, lastRow);
    }
  }
  text.showCursor(false);
  screen_.rstr(top, bottom);
  if (savedFile) {
    files_.bload(kEditTemp, 0);
    unsave(kEditTemp);
  } else if (temp) {
    restoreScreen(screen_, saved);
  }
  if (display.graphicsShown()) {
    g.selectWindow(0);
    g.setWorld(world.x1, world.x2, world.y1, world.y2);
  }
  screen_.egamix();
}

}  // namespace kalmiro
