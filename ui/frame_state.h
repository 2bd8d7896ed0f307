#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/display_mode.h"

namespace kalmiro {

// The menu tables, read once when the title page is built.
struct MenuTables {
  static constexpr int kMaxItems = 14;
  int sectionCount = 0;  // 0 until the title page has been built
  std::array<int, 8> menuCount{};
  std::array<int, 8> menuColumn{};
  // menuText[section][index + 1] for index -1 (bar label), 0 (box top
  // line) and 1..count (items).
  std::array<std::array<std::string, kMaxItems + 2>, 8> menuText;

  const std::string& text(int section, int index) const {
    static const std::string kNone;
    if (section < 1 || section > 7 || index < -1 || index > kMaxItems) return kNone;
    return menuText[section][index + 1];
  }
};

// Program-wide state established at start-up and carried through the run.
struct FrameState {
  int curSection = 1;
  int curItem = 1;
  int keyCode = 0;  // the last key read
  std::string graphicsMode;
  std::string screenMode{display_mode::kText};
  std::string adapterType = "EGA";
  std::string programDir;
  std::string programName;
  std::string versionText;
  bool invertDumps = false;
  bool soundOff = false;
  int hPixels = 640;
  int vPixels = 480;
  int lineHeight = 21;
  int helpContext = 0;
  int plotLayout = 0;
  int angleMode = 0;                    // 0 radians, 1 degrees, 2 gon
  std::vector<std::string> pageText;    // the page lines of the current screen
  std::vector<std::string> topicTexts;  // fixed texts of the current topic
  std::vector<std::string> listText;    // the lines shown by the list viewer
  MenuTables menu;

  // Field editing, kept for the whole run.
  std::array<std::string, 10> registers;  // R1..R10
  std::string undeleteBuffer;
  std::string lastFileName;
};

}  // namespace kalmiro
