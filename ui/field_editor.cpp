#include "ui/field_editor.h"

#include <algorithm>
#include <cctype>

#include "platform/keys.h"
#include "ui/keyboard.h"
#include "ui/screen.h"

namespace kalmiro {

namespace {

constexpr std::string_view kDigits = "0123456789";
constexpr std::string_view kExpressionChars = "0123456789-/.+*^)(abcdeghilmnopqrst";
constexpr std::string_view kFormulaChars = "0123456789-/.+*^)(abcdeghilmnopqrstxkfyu'\"";

bool contains(std::string_view set, int ch) {
  return ch > 0 && ch < 256 && set.find(static_cast<char>(ch)) != std::string_view::npos;
}

}  // namespace

std::string allowedChars(int type, std::string_view set1) {
  switch (type) {
    case 1:
      return std::string(set1);
    case 2:
    case 3:
    case 4:
      return std::string(kDigits);
    case 5:
      return std::string(kExpressionChars);
    case 6:
      return std::string(kFormulaChars);
    case 7:
      return "VGPDZS";
    case 8:
      return "012345";
    case 9:
      return "23456789";
    case 10:
      return "RGBS";
    default:
      return {};
  }
}

int typchar(int type) {
  return (type == 1 || type == 7 || type == 10) ? 1 : 0;
}

std::string setausw(std::string_view text) {
  std::string set(text);
  auto replace = [&](std::string_view word, std::string_view by) {
    size_t at = set.find(word);
    if (at != std::string::npos) set.replace(at, word.size(), by);
  };
  replace("alpha", "abcdefghijklmnopqrstuvwxyz");
  replace("real", kExpressionChars);
  return set;
}

std::string korrekt(std::string_view input) {
  std::string text;
  for (char c : input) {
    if (c == ' ') continue;
    text += c == '\xF9' ? '*' : c;
  }
  constexpr std::string_view kFactorStart = "(abcdeghilmnopqrstxkfyu";
  constexpr std::string_view kFactorEnd = "0123456789)";
  for (size_t i = text.size(); i-- > 1;) {
    char c = text[i];
    if (kFactorStart.find(c) == std::string_view::npos) continue;
    if (kFactorEnd.find(text[i - 1]) == std::string_view::npos) continue;
    if (c == 'e' && !(i + 1 < text.size() && text[i + 1] == 'x')) continue;  // 2e5
    if (i >= 2 && text[i - 2] == 'f') continue;                              // f1(x)
    text.insert(i, 1, '*');
  }
  return text;
}

void xtrim(std::string& text, int& cursor) {
  // A lone "0" would be removed and put back, pushing a cursor in front of
  // it behind it; EDIT mode could then never reach the first position.
  if (text == "0") return;
  if (text.size() >= 1 && text[0] == '0' && !(text.size() >= 2 && text[1] == '.')) {
    text.erase(0, 1);
    cursor = std::max(cursor - 1, 0);
  }
  if (text.empty() || text[0] == '.' || text[0] == '/') {
    text.insert(0, 1, '0');
    ++cursor;
  }
}

void vorz(std::string& text, int& cursor) {
  if (!text.empty() && text[0] == '-') {
    text.erase(0, 1);
    cursor = std::max(cursor - 1, 0);
  } else {
    text.insert(0, 1, '-');
    ++cursor;
  }
}

void slash(std::string& text, char ch, int& cursor) {
  if (text.find('.') == std::string::npos && text.find('/') == std::string::npos) {
    text += ch;
    cursor = static_cast<int>(text.size());
  }
}

void FieldEditor::typeCharacter(std::string& text, int& c, int ch, int width, int type) {
  // testflag: in TAB mode the first typed character replaces the old content.
  bool signToggle = (type == 3 || type == 4) && ch == '-';
  if (state_.editMode == 0 && state_.overtypeDone == 0 && !signToggle) {
    state_.undeleteBuffer = text;
    text.clear();
    c = 0;
    state_.overtypeDone = 1;
  }
  auto insert = [&] {
    text.insert(static_cast<size_t>(std::clamp(c, 0, static_cast<int>(text.size()))), 1,
                static_cast<char>(ch));
    ++c;
  };
  bool roomLeft = static_cast<int>(text.size()) < width;
  switch (type) {
    case 1:
      if ((state_.fieldSet1 == "*" || contains(state_.fieldSet1, ch)) && roomLeft) insert();
      break;
    case 2:
      if (contains(kDigits, ch) && roomLeft) insert();
      break;
    case 3:
    case 4:
      if (ch == '-')
        vorz(text, c);
      else if (type == 4 && (ch == '.' || ch == '/'))
        slash(text, static_cast<char>(ch), c);
      else if (contains(kDigits, ch) && roomLeft)
        insert();
      break;
    case 5:
    case 6:
      if (contains(allowedChars(type, {}), ch)) insert();
      break;
    default: {
      int upper = ch < 128 ? std::toupper(ch) : ch;
      if (contains(allowedChars(type, {}), upper)) {
        text = std::string(1, static_cast<char>(upper));
        c = 1;
      }
      break;
    }
  }
}

void FieldEditor::edstr(std::string& text, int& c) {
  int key = state_.keyCode;
  bool tab = state_.editMode == 0;
  int length = static_cast<int>(text.size());
  if (key == keys::kDeleteChar) {
    state_.undeleteBuffer = text;
    text.clear();
    c = 0;
  } else if (key == keys::kF1 + 5) {
    text = state_.undeleteBuffer;
  } else if (key == keys::kHome) {
    c = tab ? -1 : 0;
  } else if (key == keys::kEnd) {
    c = tab ? -1 : length;
  } else if (key == keys::kLeft) {
    c = tab ? -1 : c - 1;
  } else if (key == keys::kRight) {
    c = tab ? -1 : std::min(c + 1, length);
  } else if (key == 12 || key == keys::kEnter || key == keys::kF1 + 2 || key == keys::kF1 + 3 ||
             key == keys::kUp || key == keys::kPgUp || key == keys::kDown || key == keys::kPgDn ||
             (key >= 370 && key <= 403)) {
    c = -1;
  } else if (key == keys::kBackspace) {
    if (c > 0 && c <= length) {
      text.erase(c - 1, 1);
      --c;
    }
    state_.editMode = 1;
  } else if (key == keys::kDelete) {
    if (c >= 0 && c < length) text.erase(c, 1);
  } else if (key == keys::kInsert) {
    state_.editMode = tab ? 1 : 0;
  } else if (key >= keys::kShiftF1 && key <= keys::kShiftF1 + 9) {
    state_.registers[key - keys::kShiftF1] = text;
    keyboard_.frontend().playTune("t600 o4 b g b");  // always, even with sounds off
  } else if (key >= keys::kAltF1 && key <= keys::kAltF1 + 9) {
    text = state_.registers[key - keys::kAltF1];
  }
  if (c >= 0) c = std::min(c, static_cast<int>(text.size()));
}

void FieldEditor::showAtRest(int row, int column, const std::string& text, int width) {
  std::string shown = static_cast<int>(text.size()) > width
                          ? text.substr(0, std::max(width - 1, 0)) + '\x10'
                          : field(text, static_cast<size_t>(std::max(width, 0)));
  screen_.disp(row, column, shown, 'm');
}

void FieldEditor::getstr(int row, int column, double& value, std::string& text, int width,
                         int type) {
  state_.editMode = 0;
  state_.overtypeDone = 0;
  state_.fieldType = type;
  // Number texts are normalised while typed; the single-digit types 8 and 9
  // are not, so an emptied field gets its first allowed digit at the end
  // instead of a "0" that type 9 does not allow.
  bool numberText = type >= 2 && type <= 6;
  TextScreen& screen = screen_.display().text();
  for (;;) {
    int c = static_cast<int>(text.size());
    do {
      if (state_.editMode == 0) c = static_cast<int>(text.size());
      if (numberText) xtrim(text, c);
      int offset = c >= width ? c - width : 0;
      std::string visible = text.substr(std::min(static_cast<size_t>(offset), text.size()));
      screen_.disp(row, column, field(visible, static_cast<size_t>(std::max(width, 0))), 'i');
      if (state_.editMode == 0) {
        screen.showCursor(false);
      } else {
        screen.setCursor(row, column + c - offset);
        screen.showCursor(true);
      }
      int key = keyboard_.getkey();
      if (key == ',' && type != 1) state_.keyCode = key = '.';
      bool character = key == 21 || (key >= 32 && key <= 126) || (key >= 128 && key <= 255);
      if (character)
        typeCharacter(text, c, key, width, type);
      else
        edstr(text, c);
    } while (c >= 0);
    screen.showCursor(false);
    int endKey = state_.keyCode;
    text = korrekt(text);
    bool ok = convert_ ? convert_(value, text) : true;
    state_.keyCode = endKey;
    if (ok) break;
  }
  if (text.empty() && type >= 8 && type <= 10) text = allowedChars(type, {}).substr(0, 1);
  showAtRest(row, column, text, width);
}

}  // namespace kalmiro
