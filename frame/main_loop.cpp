/*
 * Drives the whole program. The constructor wires the parts together, init reads the start options
 * and sets modes, windows and the title page, and run alternates between the menu dialogue and the
 * chosen topic. titel reads the title text and the menu tables from one data list and saves the
 * title image. menue restores that image and feeds keys to menuKey, which moves curSection/curItem
 * until an item is chosen; dispatch then looks that pair up in the topic table. Errors a topic
 * throws are shown and the loop goes back to the menu; a StartupError leaves run.
 */
#include "frame/main_loop.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "data/data_list.h"
#include "data/menu_data.h"
#include "frame/topic_table.h"
#include "output/io_service.h"
#include "platform/display_mode.h"
#include "platform/error.h"
#include "platform/headless_frontend.h"
#include "platform/keys.h"

namespace kalmiro {

// Members are built in their declaration order, so state_ exists before screen_ and keyboard_ take
// it, and context_ is built last from the members before it.
Program::Program(Display& display, Frontend& frontend, std::string printerCommand)
    : display_(display),
      screen_(display, state_),
      keyboard_(frontend, state_, screen_),
      printer_(std::move(printerCommand)),
      mask_(screen_, keyboard_, state_, messages_),
      builders_(mask_, screen_, keyboard_, state_),
      files_(screen_, keyboard_, state_, messages_),
      help_(screen_, keyboard_, state_, messages_, files_),
      context_{screen_,   keyboard_, state_, messages_, mask_,
               builders_, printer_,  files_, modules_} {
  KeyServices& services = keyboard_.services();
  // A function key goes to the device service first; the screen-file service sees it only when the
  // device service returns false.
  services.io = [this](int key, const std::string& fileName) {
    return deviceService(key, screen_, keyboard_, state_, printer_, messages_) ||
           files_.screenFileService(key, fileName);
  };
  services.help = [this] { help_.help(); };
  services.help2 = [this] { help_.help2(); };
  services.editor = [this](const std::string& name) { help_.editor(name); };
  services.browse = [this](const std::string& fileName) { help_.aload(fileName); };
  mask_.fileServices().save = [this](MaskData& data) { files_.savem(data); };
  mask_.fileServices().load = [this](MaskData& data) { files_.loadm(data); };
  // Module constants of the frame: program name and version.
  state_.programName = "KALMIRO";
  state_.versionText = "7.1";
  // A section count of 0 marks the menu tables as unread; menue calls titel in that case instead
  // of restoring the saved title image.
  state_.menu.sectionCount = 0;
}

void Program::init(const std::string& argumentText) {
  StartOptions options = parseStartWords(argumentText);

  display_.setMode(options.requestedMode);
  state_.graphicsMode = display_.modeName();
  // The medium-resolution mode is handled as the high-resolution one from here on.
  if (state_.graphicsMode == display_mode::kMedres) state_.graphicsMode = display_mode::kHires;
  const std::string& mode = state_.graphicsMode;
  if (mode == display_mode::kHercules)
    state_.adapterType = "HGC";
  else if (mode == display_mode::kEgaMono || mode == display_mode::kVgaMono)
    state_.adapterType = "MONO";
  else if (mode == display_mode::kEgaHires || mode == display_mode::kVga)
    state_.adapterType = "EGA";
  else
    state_.adapterType = "CGA";
  // The MONO word overrides whatever adapter type the display mode gave.
  if (options.monoColours) state_.adapterType = "MONO";
  state_.invertDumps = options.invertDumps;
  state_.soundOff = options.soundOff;
  state_.programDir = options.programDir;
  // The pair from P<section><item> replaces the current one only when at least one half was given;
  // a half given as 0 is raised to 1 below, so "P3Z" gives section 3, item 1.
  if (options.section != 0 || options.item != 0) {
    state_.curSection = options.section;
    state_.curItem = options.item;
  }

  screen_.openFixedWindows();
  screen_.loadColourRow();

  state_.curSection = std::max(state_.curSection, 1);
  state_.curItem = std::max(state_.curItem, 1);
  // The help index is checked on the text screen, where scanning shows its
  // progress; the screen is cleared again for the title page.
  screen_.textMode();
  help_.checkIndex();
  screen_.textMode();
  titel();
}

void Program::titel() {
  DataList data(titleAndMenuData());
  TextScreen& text = display_.text();
  // Rows 11 to 22 are the menu area, filled with one fill character and reading no data line; each
  // of the other 13 rows reads one text line. Rows 2 to 7 are drawn again from column 4, past
  // their first two characters, in attribute 'f'.
  for (int row = 1; row <= 25; ++row) {
    if (row >= 11 && row <= 22) {
      screen_.disp(row, 2, std::string(78, '\xB1'), 'r');
      continue;
    }
    std::string line = data.readText();
    screen_.disp(row, 2, line, 'n');
    if (row >= 2 && row <= 7 && line.size() > 3) screen_.disp(row, 4, line.substr(2, 73), 'f');
  }
  screen_.disp(24, 10, state_.versionText, 'n');
  // The whole 80 by 25 title image is kept so that menue and section changes can restore it
  // without reading the data again.
  titleScreen_ = text.save(1, 80, 1, 25);

  MenuTables& menu = state_.menu;
  // After the title lines come the section count and, for each section up to 7, its item count
  // clamped to 1..kMaxItems, its column and count + 2 texts: index -1 the heading, 0 the top
  // border, then the items. They are stored one slot higher, so a count of 3 fills slots 0 to 4.
  menu.sectionCount = data.readInt();
  for (int section = 1; section <= menu.sectionCount && section <= 7; ++section) {
    menu.menuCount[section] = std::clamp(data.readInt(), 1, MenuTables::kMaxItems);
    menu.menuColumn[section] = data.readInt();
    for (int index = -1; index <= menu.menuCount[section]; ++index)
      menu.menuText[section][index + 1] = data.readText();
  }
}

void Program::drawMenu() {
  const MenuTables& menu = state_.menu;
  int section = state_.curSection;
  int count = menu.menuCount[section];
  screen_.disp(9, menu.menuColumn[section] + 1, menu.text(section, -1), 'h');
  const std::string& top = menu.text(section, 0);
  // w is the inner width, the top border less its two corners; b moves the box left so that it
  // ends by column 79. Example: a 22-character border at column 70 gives w = 20 and b = min(70,
  // 58) = 58.
  int w = static_cast<int>(top.size()) - 2;
  int b = std::min(menu.menuColumn[section], 78 - w);
  screen_.disp(10, b, top, 'n');
  for (int item = 1; item <= count; ++item)
    screen_.disp(10 + item, b, "\xBA" + menu.text(section, item) + "\xBA", 'n');
  screen_.disp(11 + count, b, "\xC8" + std::string(w, '\xCD') + "\xBC", 'n');
  // The current item is drawn again one column inside the left border, in attribute 'i'.
  screen_.disp(10 + state_.curItem, b + 1, menu.text(section, state_.curItem), 'i');
  display_.text().showCursor(false);
}

// Acts on one menu key; true when an item was chosen.
bool Program::menuKey(int key) {
  MenuTables& menu = state_.menu;
  int sections = menu.sectionCount;
  int count = menu.menuCount[state_.curSection];
  auto toSection = [&](int section) {
    state_.curSection = section;
    state_.curItem = 1;
    display_.text().restore(titleScreen_, 1, 1);
  };
  switch (key) {
    // Each of these keys chooses the item; the screen is cleared before the topic runs.
    case keys::kEnter:
    case '9':
    case keys::kPgUp:
    case keys::kPgDn:
      screen_.setscr(0);
      screen_.cls();
      return true;
    // Esc moves to the last section with item 1 but chooses nothing.
    case keys::kEsc:
      toSection(sections);
      return false;
    case keys::kHome:
    case keys::kCtrlHome:
      state_.curItem = 1;
      return false;
    case keys::kEnd:
    case keys::kCtrlEnd:
      state_.curItem = count;
      return false;
    case keys::kLeft:
    case keys::kCtrlLeft:
      toSection(state_.curSection == 1 ? sections : state_.curSection - 1);
      return false;
    case keys::kRight:
    case keys::kCtrlRight:
      toSection(state_.curSection == sections ? 1 : state_.curSection + 1);
      return false;
    case '8':
    case keys::kUp:
      // Up and Down wrap around at both ends of the section's items.
      state_.curItem = state_.curItem == 1 ? count : state_.curItem - 1;
      return false;
    case keys::kDown:
      state_.curItem = state_.curItem == count ? 1 : state_.curItem + 1;
      return false;
    default:
      break;
  }
  // Digits 1 to 7 and F1 to F7 jump straight to that section with item 1.
  if (key >= '1' && key <= '7') {
    toSection(key - '0');
  } else if (key >= keys::kF1 && key <= keys::kF7) {
    toSection(key - keys::kF1 + 1);
  } else if (key < 256 && std::isalpha(key)) {
    int letter = std::toupper(key);
    int item = state_.curItem;
    do {
      item = item == count ? 1 : item + 1;
      const std::string& text = menu.text(state_.curSection, item);
      size_t first = text.find_first_not_of(' ');
      if (first != std::string::npos &&
          std::toupper(static_cast<unsigned char>(text[first])) == letter) {
        state_.curItem = item;
        break;
      }
    } while (item != state_.curItem);
  }
  return false;
}

void Program::menue() {
  screen_.textMode();
  if (state_.menu.sectionCount == 0)
    titel();
  else
    display_.text().restore(titleScreen_, 1, 1);
  for (;;) {
    // An item number beyond the section's count, such as one from the start options, falls back to
    // 1.
    if (state_.curItem > state_.menu.menuCount[state_.curSection]) state_.curItem = 1;
    drawMenu();
    int raw = keyboard_.readRaw();
    // The raw key and the shift state become the key code that menuKey acts on.
    int key = mf2(raw, keyboard_.shiftHeld());
    if (menuKey(key)) return;
  }
}

void Program::dispatch() {
  const TopicEntry* entry = findTopic(programTopics(), state_.curSection, state_.curItem);
  if (entry == nullptr) {
    screen_.text(screen_kind::kPlain);
    msg(screen_, keyboard_, 13, 20, centred("Not available", 40));
    return;
  }
  // The optional enter step runs before the topic's run step.
  if (entry->enter != nullptr) entry->enter(context_);
  entry->run(context_);
}

void Program::run() {
  for (;;) {
    try {
      menue();
      // The help context is reset before each topic, so a topic starts from context 0.
      state_.helpContext = 0;
      // Section 7 ends the loop without dispatching a topic.
      if (state_.curSection == 7) break;
      dispatch();
    } catch (const Error& error) {
      disperr(screen_, keyboard_, messages_, error);
    } catch (const StartupError&) {
      // Rethrown to runKalmiro's caller code, which ends the run with status 1.
      throw;  // the frontend cannot go on (a snap that cannot be written)
    } catch (const std::bad_alloc&) {
      disperr(screen_, keyboard_, messages_, Error(Error::kOutOfMemory, "Out of memory"));
    } catch (const std::exception& error) {
      disperr(screen_, keyboard_, messages_, Error(Error::kUnexpected, error.what()));
    }
    // Every pass, failed or not, leaves text mode set for the next menu.
    screen_.textMode();
  }
  // Quit sequence.
  display_.setMode(display_mode::kTextAtEnd);
  screen_.resetmix();
  display_.text().clear(7);
}

}  // namespace kalmiro
