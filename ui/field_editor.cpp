#include "ui/field_editor.h"

#include <algorithm>
#include <cctype>

#include "analysis/formula.h"
#include "platform/keys.h"
#include "ui/keyboard.h"
#include "ui/screen.h"

namespace kalmiro {

namespace {

constexpr std::string_view kDigits = "0123456789";
constexpr std::string_view kFormulaChars = "0123456789-/.+*^)(abcdeghilmnopqrstxkfyu'\"";

bool contains(std::string_view set, int ch) {
  return ch > 0 && ch < 256 && set.find(static_cast<char>(ch)) != std::string_view::npos;
}

}  // namespace

std::string allowedChars(int type, std::string_view set1) {
  switch (type) {
    case field_type::kText:
      return std::string(set1);
    case field_type::kNatural:
    case field_type::kInteger:
    case field_type::kFraction:
      return std::string(kDigits);
    case field_type::kExpression:
      return std::string(kExpressionCharacters);
    case field_type::kFormula:
      return std::string(kFormulaChars);
    case field_type::kMapping:
      return "VGPDZS";
    case field_type::kDigit05:
      return "012345";
    case field_type::kDigit29:
      return "23456789";
    case field_type::kColour:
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
  replace("real", kExpressionCharacters);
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

void xtrim(std::string& text, int& cursor, bool typedZero) {
  // A lone "0" would be removed and put back, pushing a cursor in front of
  // it behind it; EDIT mode could then never reach the first position.
  if (text == "0") return;
  // A zero before a digit is redundant. Before anything else but "." it
  // goes too when it only stood for an empty text; a typed one is part of a
  // formula such as "0*x".
  if (text.size() >= 2 && text[0] == '0' && text[1] != '.' &&
      (std::isdigit(static_cast<unsigned char>(text[1])) || !typedZero)) {
    text.erase(0, 1);
    cursor = std::max(cursor - 1, 0);
  }
  // The same after a minus: "-03" is "-3".
  if (text.size() >= 3 && text[0] == '-' && text[1] == '0' &&
      std::isdigit(static_cast<unsigned char>(text[2]))) {
    text.erase(1, 1);
    if (cursor > 1) --cursor;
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
  // A minus toggles the sign of the old content; the first other
  // character then replaces the content but keeps a sign typed before it,
  // so "-3" gives -3 as "3-" does.
  bool signToggle = (type == 3 || type == 4) && ch == '-';
  if (!editMode_ && !overtypeDone_ && !signToggle) {
    state_.undeleteBuffer = text;
    const bool keepSign = signTyped_ && !text.empty() && text[0] == '-';
    text = keepSign ? "-" : "";
    c = keepSign ? 1 : 0;
    overtypeDone_ = true;
  }
  if (signToggle && !editMode_ && !overtypeDone_) signTyped_ = true;
  auto insert = [&] {
    text.insert(static_cast<size_t>(std::clamp(c, 0, static_cast<int>(text.size()))), 1,
                static_cast<char>(ch));
    ++c;
  };
  bool roomLeft = static_cast<int>(text.size()) < width;
  switch (type) {
    case field_type::kText:
      if ((textCharacters_ == "*" || contains(textCharacters_, ch)) && roomLeft) insert();
      break;
    case field_type::kNatural:
      if (contains(kDigits, ch) && roomLeft) insert();
      break;
    case field_type::kInteger:
    case field_type::kFraction:
      if (ch == '-')
        vorz(text, c);
      else if (type == 4 && (ch == '.' || ch == '/'))
        slash(text, static_cast<char>(ch), c);
      else if (contains(kDigits, ch) && roomLeft)
        insert();
      break;
    case field_type::kExpression:
    case field_type::kFormula:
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

void FieldEditor::edstr(int key, std::string& text, int& c) {
  bool tab = !editMode_;
  int length = static_cast<int>(text.size());
  if (key == keys::kDeleteChar) {
    state_.undeleteBuffer = text;
    text.clear();
    c = 0;
  } else if (key == keys::kF6) {
    text = state_.undeleteBuffer;
  } else if (key == keys::kHome) {
    c = tab ? -1 : 0;
  } else if (key == keys::kEnd) {
    c = tab ? -1 : length;
  } else if (key == keys::kLeft) {
    c = tab ? -1 : c - 1;
  } else if (key == keys::kRight) {
    c = tab ? -1 : std::min(c + 1, length);
  } else if (key == keys::ctrl('l') || key == keys::kEnter || key == keys::kF3 ||
             key == keys::kF4 || key == keys::kUp || key == keys::kPgUp || key == keys::kDown ||
             key == keys::kPgDn || (key >= keys::kCtrlPrtSc && key <= keys::kCtrlDelete)) {
    c = -1;
  } else if (key == keys::kBackspace) {
    if (c > 0 && c <= length) {
      text.erase(c - 1, 1);
      --c;
    }
    editMode_ = true;
  } else if (key == keys::kDelete) {
    if (c >= 0 && c < length) text.erase(c, 1);
  } else if (key == keys::kInsert) {
    editMode_ = tab;
  } else if (int n = keys::shiftFNumber(key)) {
    state_.registers[n - 1] = text;
    keyboard_.frontend().playTune("t600 o4 b g b");  // always, even with sounds off
  } else if (int m = keys::altFNumber(key)) {
    text = state_.registers[m - 1];
  }
  if (c >= 0) c = std::min(c, static_cast<int>(text.size()));
}

void FieldEditor::showAtRest(int row, int column, const std::string& text, int width) {
  std::string shown = static_cast<int>(text.size()) > width
                          ? text.substr(0, std::max(width - 1, 0)) + '\x10'
                          : field(text, static_cast<size_t>(std::max(width, 0)));
  screen_.disp(row, column, shown, 'm');
}

int FieldEditor::getstr(int row, int column, double& value, std::string& text, int width,
                        int type) {
  editMode_ = false;
  overtypeDone_ = false;
  signTyped_ = false;
  int endKey = 0;
  // Number texts are normalised while typed; the single-digit types 8 and 9
  // are not, so an emptied field gets its first allowed digit at the end
  // instead of a "0" that type 9 does not allow.
  bool numberText = type >= 2 && type <= 6;
  // The text's leading "0" was typed as the first character, rather than
  // shown for an empty text.
  bool typedZero = false;
  TextScreen& screen = screen_.display().text();
  for (;;) {
    int c = static_cast<int>(text.size());
    do {
      if (!editMode_) c = static_cast<int>(text.size());
      if (numberText) xtrim(text, c, typedZero);
      int offset = c >= width ? c - width : 0;
      std::string visible = text.substr(std::min(static_cast<size_t>(offset), text.size()));
      screen_.disp(row, column, field(visible, static_cast<size_t>(std::max(width, 0))), 'i');
      if (!editMode_) {
        screen.showCursor(false);
      } else {
        screen.setCursor(row, column + c - offset);
        screen.showCursor(true);
      }
      int key = keyboard_.getkey();
      if (key == ',' && type != 1) key = '.';
      endKey = key;
      bool character = key == keys::ctrl('u') || (key >= keys::kSpace && key <= 126) ||
                       (key >= 128 && key <= 255);
      if (character) {
        typeCharacter(text, c, key, width, type);
        if (key == '0' && text == "0") typedZero = true;
      } else {
        edstr(key, text, c);
      }
      if (text.empty() || text[0] != '0') typedZero = false;
    } while (c >= 0);
    screen.showCursor(false);
    // Formulas are normalised; a text field only when its characters
    // allow a formula, so a file name such as "lj4plus" keeps what was
    // typed.
    if (type != field_type::kText || contains(textCharacters_, '*')) text = korrekt(text);
    if (!convert_ || convert_(value, text, type)) break;
    editMode_ = true;
  }
  if (text.empty() && type >= 8 && type <= 10) text = allowedChars(type, {}).substr(0, 1);
  showAtRest(row, column, text, width);
  return endKey;
}

}  // namespace kalmiro
