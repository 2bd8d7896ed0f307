/*
 * Turns a mask's page lines into a table of editable fields and runs the editing loop over them.
 * say finds each run of marker characters in a line, records its row, column, width and type in
 * table_, and blanks the run before showing the line; pm feeds page lines to say or straight to
 * the screen. rm shows the data with dm, edits one field at a time through editor_, moves between
 * fields with step, and on PgUp or PgDn converts every field with convertAll. calc checks one
 * field's text; it also serves as the editor's converter. cm resets the line count that say
 * advances, so it comes before a new mask is built.
 */
#include "ui/input_mask.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "analysis/formula.h"
#include "data/messages.h"
#include "data/page_line.h"
#include "numbers/number_format.h"
#include "platform/check.h"
#include "platform/error.h"
#include "platform/keys.h"
#include "platform/text_trim.h"
#include "ui/keyboard.h"
#include "ui/message_list.h"
#include "ui/screen.h"

namespace kalmiro {

// Formats the number with fix0 at width 14 and trims the padding.
std::string numberFieldText(double v) {
  return trimmed(fix0(v, 14));
}

void MaskData::setNumber(int line, int field, double v) {
  value(line, field) = v;
  text(line, field) = numberFieldText(v);
}

// strtod reads the leading number and ignores the rest: "12abc" gives 12, and a text with no
// number gives 0.
void MaskData::setText(int line, int field, std::string_view fieldText) {
  text(line, field) = std::string(fieldText);
  value(line, field) = std::strtod(text(line, field).c_str(), nullptr);
}

namespace {

// The decimal value of a whole field text; a malformed text is an error, and
// so is a number beyond the double range (an overflow; a tiny one becomes 0
// or a subnormal).
double decimalValue(const std::string& text) {
  const char* begin = text.c_str();
  char* end = nullptr;
  // strtod only sets errno on failure, so errno is cleared first to keep an old ERANGE from
  // counting.
  errno = 0;
  double value = std::strtod(begin, &end);
  // The whole text must be consumed: "1.5x" stops at the x and is malformed.
  if (text.empty() || end != begin + text.size())
    throw Error(Error::kMalformedNumber, "Malformed number");
  // An underflow also sets ERANGE but leaves a finite value, so only an infinite result counts as
  // overflow.
  if (errno == ERANGE && std::isinf(value)) throw Error(Error::kOverflow, "Overflow");
  // Texts such as "inf" or "nan" parse completely but give no finite value.
  if (!std::isfinite(value)) throw Error(Error::kMalformedNumber, "Malformed number");
  return value;
}

bool isMarker(char c) {
  // A marker's position in kTypeChars plus one is the field type that say stores.
  return kTypeChars.find(c) != std::string_view::npos;
}

}  // namespace

InputMask::InputMask(Screen& screen, Keyboard& keyboard, FrameState& state,
                     const MessageList& messages)
    : screen_(screen),
      keyboard_(keyboard),
      state_(state),
      messages_(messages),
      editor_(screen, keyboard, state) {
  // This lambda passes no failure text, so a conversion that fails inside the editor is shown in
  // the error box.
  editor_.setConverter(
      [this](double& value, std::string& text, int type) { return calc(value, text, type); });
}

void InputMask::cm() {
  for (auto& line : table_) line.fill(MaskField{});
  lineCount_ = 0;
  tableMask_ = false;
}

const MaskField& InputMask::field(int line, int f) const {
  static const MaskField kNone;
  // An out-of-range position gets an empty entry with column 0, which callers treat as no field.
  if (line < 1 || line > kMaxLines || f < 1 || f > kMaxFields) return kNone;
  return table_[line][f];
}

void InputMask::say(int row, int column, std::string_view input) {
  std::string text(input);
  // Each call takes the next line number, even past kMaxLines; fields on such lines are blanked
  // but not stored.
  int line = ++lineCount_;
  int f = 0;
  for (size_t p = 0; p < text.size(); ++p) {
    if (!isMarker(text[p])) continue;
    // Expansions: "$nn" and "@nn" give nn marker characters, "ñ" and "Ñ"
    // 14-wide natural and real fields.
    char c = text[p];
    // "$12" becomes twelve '$' characters in place of the three. Two characters must follow the
    // '$' or '@', and a non-digit count leaves the sign as a one-character field.
    if ((c == '$' || c == '@') && p + 2 < text.size()) {
      std::string digits = trimmed(text.substr(p + 1, 2));
      if (!digits.empty() && std::all_of(digits.begin(), digits.end(), ::isdigit))
        text.replace(p, 3, std::string(std::stoi(digits), c));
    } else if (c == '\xA4') {
      text.replace(p, 1, std::string(14, '&'));
    } else if (c == '\xA5') {
      text.replace(p, 1, std::string(14, '#'));
    }
    size_t end = p;
    while (end < text.size() && isMarker(text[end])) ++end;
    // After "$00" is removed, the character now at p may not be a marker.
    if (end == p) continue;  // "$00" expands to nothing
    ++f;
    // Fields past kMaxFields are still counted and blanked but get no entry.
    if (line <= kMaxLines && f <= kMaxFields) {
      MaskField& entry = table_[line][f];
      entry.row = row;
      entry.column = column + static_cast<int>(p);
      entry.width = static_cast<int>(end - p);
      // A run that mixes marker characters takes the type of its first character.
      entry.type = static_cast<int>(kTypeChars.find(text[p])) + 1;
    }
    std::fill(text.begin() + p, text.begin() + end, ' ');
    // The loop's ++p resumes right after the run, so touching runs of different markers form one
    // field.
    p = end - 1;
  }
  screen_.disp(row, column, text, 'n');
}

void InputMask::pm(const std::vector<std::string>& pageLines) {
  for (const std::string& line : pageLines) {
    // Lines shorter than five characters are skipped before splitting. Kind '_' lines define
    // fields, kind ' ' is shown in colour 'S', and any other kind is used as the colour letter.
    if (line.size() < 5) continue;
    PageLine part = splitPageLine(line);
    if (part.kind == '_')
      say(part.row, part.column, part.text);
    else
      screen_.disp(part.row, part.column, part.text, part.kind == ' ' ? 'S' : part.kind);
  }
}

void InputMask::dm(MaskData& data) {
  for (int l = 1; l <= std::min(data.lines(), kMaxLines); ++l)
    for (int f = 1; f <= std::min(data.fields(), kMaxFields); ++f) {
      const MaskField& entry = table_[l][f];
      if (entry.column == 0) continue;
      std::string& text = data.text(l, f);
      // Only an empty text of a typchar 0 field is rebuilt from its value at the field's width.
      // Every other text is shown as it stands.
      if (text.empty() && typchar(entry.type) == 0) text = fix0(data.value(l, f), entry.width);
      editor_.showAtRest(entry.row, entry.column, text, entry.width);
    }
}

void InputMask::lm(MaskData& data) {
  for (int l = 1; l <= data.lines(); ++l)
    for (int f = 1; f <= data.fields(); ++f) {
      data.value(l, f) = 0;
      const MaskField& entry = field(l, f);
      // Fields with typchar 1 start empty; all other positions start as "0" with value 0.
      data.text(l, f) = (entry.column != 0 && typchar(entry.type) == 1) ? "" : "0";
      if (entry.column != 0)
        screen_.disp(entry.row, entry.column, kalmiro::field(data.text(l, f), entry.width), 'm');
    }
}

// Returns true when the trimmed text converts. Numeric types take a whole decimal, and fraction
// and expression types are evaluated as constants. Formula types are only checked by compiling,
// with k or K read as x, unless a quote, a u, or an f or y followed by 1 to 4 lets them pass
// unchecked.
bool InputMask::calc(double& value, std::string& input, int type, std::string* failure) {
  std::string text = trimmed(input);
  try {
    switch (type) {
      case field_type::kNatural:
      case field_type::kInteger:
      case field_type::kDigit05:
      case field_type::kDigit29:
        value = decimalValue(text);
        break;
      case field_type::kFraction:
      case field_type::kExpression: {
        size_t letter = text.find_first_of("xXyYzZ");
        if (letter != std::string::npos &&
            !(letter + 1 < text.size() && (text[letter + 1] == 'p' || text[letter + 1] == 'P')))
          raiseMessage(Msg::kImproperInput);
        // The letter check leaves no variable in the text, so it evaluates
        // as a constant.
        if (!expressionValue(text, state_.angleMode, value)) raiseMessage(Msg::kImproperInput);
        break;
      }
      case field_type::kFormula: {
        if (text.find_first_of("'`\"") != std::string::npos) {
          std::string stem = text.substr(0, text.size() - 1);
          if (stem.empty() || std::string_view("y1y2y3y4y5").find(stem) == std::string_view::npos)
            raiseMessage(Msg::kImproperInput);
          break;
        }
        if (text.find_first_of("uU") != std::string::npos) break;
        size_t fy = text.find_first_of("fFyY");
        if (fy != std::string::npos && fy + 1 < text.size() &&
            std::string_view("1234").find(text[fy + 1]) != std::string_view::npos)
          break;
        std::string copy = text;
        for (char& c : copy)
          if (c == 'k' || c == 'K') c = 'x';
        CompiledFormula formula;
        if (!formula.compile(copy, state_.angleMode)) raiseMessage(Msg::kImproperInput);
        break;
      }
      default:
        break;
    }
  } catch (const Error& error) {
    // Esc passes through so the caller can abandon the input. Other errors give false, with the
    // message text stored in *failure or shown in the error box.
    if (error.isEsc()) throw;
    if (failure != nullptr)
      *failure = messages_.errorText(error);
    else
      disperr(screen_, keyboard_, messages_, error);
    return false;
  }
  return true;
}

int InputMask::editField(MaskData& data, int line, int f) {
  KALMIRO_CHECK(line >= 1 && line <= kMaxLines && f >= 1 && f <= kMaxFields);
  const MaskField& entry = table_[line][f];
  // Returns the key that ended editing the field.
  return editor_.getstr(entry.row, entry.column, data.value(line, f), data.text(line, f),
                        entry.width, entry.type);
}

bool InputMask::step(int key, int& line, int& f, int lines) const {
  switch (key) {
    case keys::kUp:
      line = line == 1 ? lines : line - 1;
      return true;
    case keys::kDown:
      line = line == lines ? 1 : line + 1;
      return true;
    case keys::kLeft:
    case keys::kCtrlLeft:
      f = f == 1 ? kMaxFields : f - 1;
      return true;
    case keys::kRight:
    case keys::kCtrlRight:
      f = f == kMaxFields ? 1 : f + 1;
      return true;
    case keys::kEnter:
      if (++f > kMaxFields) {
        f = 1;
        line = line == lines ? 1 : line + 1;
      }
      return true;
    default:
      return false;
  }
}

// Only the first and last field columns move. Down inserts a zero line at `line` and drops the
// last one; up removes `line` and appends a zero line at the end.
void InputMask::shiftTable(MaskData& data, int line, bool down) {
  int lines = data.lines();
  int last = data.fields();
  for (int f : {1, last}) {
    if (down) {
      for (int l = lines; l > line; --l) {
        data.text(l, f) = data.text(l - 1, f);
        data.value(l, f) = data.value(l - 1, f);
      }
      data.text(line, f) = "0";
      data.value(line, f) = 0;
    } else {
      for (int l = line; l < lines; ++l) {
        data.text(l, f) = data.text(l + 1, f);
        data.value(l, f) = data.value(l + 1, f);
      }
      data.text(lines, f) = "0";
      data.value(lines, f) = 0;
    }
  }
  dm(data);
}

void InputMask::convertAll(MaskData& data) {
  for (int l = 1; l <= std::min(data.lines(), kMaxLines); ++l)
    for (int f = 1; f <= std::min(data.fields(), kMaxFields); ++f) {
      const MaskField& entry = table_[l][f];
      if (entry.column == 0) continue;
      std::string& text = data.text(l, f);
      // A text of "0" skips calc and sets value 0 directly.
      if (text == "0") {
        data.value(l, f) = 0;
        continue;
      }
      switch (entry.type) {
        case field_type::kNatural:
        case field_type::kInteger:
        case field_type::kFraction:
        case field_type::kExpression:
        case field_type::kFormula:
        case field_type::kDigit05:
        case field_type::kDigit29: {
          // A field that does not convert is shown with its message
          // ("Improper input", or the overflow) beside it and edited again
          // until it does.
          std::string failure;
          while (!calc(data.value(l, f), text, entry.type, &failure)) {
            // The message goes right of the field, but no further than column 60.
            msg(screen_, keyboard_, entry.row, std::min(entry.column + entry.width, 60), failure);
            editField(data, l, f);
          }
          break;
        }
        case field_type::kColour:
          // The colour letter's number is stored, with 'n' used for an empty text.
          data.value(l, f) = screen_.farbe(text.empty() ? 'n' : text[0]);
          break;
        default:
          break;
      }
    }
}

// Returns the key that ended editing. An arrow key under leftRight returns at once, before
// convertAll runs, while PgUp, PgDn and a one-field mask leave the loop and convert first.
int InputMask::rm(MaskData& data, MaskEndKeys ends) {
  const int lines = data.lines();
  const int fields = data.fields();
  dm(data);
  int line = 1;
  int f = 1;
  // Field (1,1) must exist, since the skip loop below falls back to it.
  if (table_[1][1].column == 0) return 0;  // a mask without fields has nothing to edit
  int key = 0;
  for (;;) {
    key = editField(data, line, f);
    if (lines == 1 && fields == 1) break;
    if (key == keys::kPgUp || key == keys::kPgDn) break;
    if (ends.leftRight && (key == keys::kLeft || key == keys::kCtrlLeft || key == keys::kRight ||
                           key == keys::kCtrlRight))
      return key;
    int repeat = 0;  // the key whose movement repeats until a field is found
    switch (key) {
      case keys::kF3:
        if (files_.save) files_.save(data);
        line = f = 1;
        break;
      case keys::kF4:
        if (files_.load) files_.load(data);
        dm(data);
        line = f = 1;
        break;
      case keys::kHome:
      case keys::kCtrlHome:
        line = f = 1;
        break;
      case keys::kEnd:
      case keys::kCtrlEnd:
        line = lines;
        f = kMaxFields;
        // Starts at the last slot of the last line and steps left until it reaches a field that
        // exists.
        repeat = keys::kCtrlLeft;
        break;
      case keys::kCtrlUp:
        line = 1;
        repeat = keys::kDown;
        break;
      case keys::kCtrlDown:
        line = lines;
        repeat = keys::kUp;
        break;
      case keys::kCtrlInsert:
        if (tableMask_) shiftTable(data, line, true);
        break;
      case keys::kCtrlDelete:
        if (tableMask_) shiftTable(data, line, false);
        break;
      case keys::ctrl('l'):  // clears the mask
        lm(data);
        line = f = 1;
        break;
      default:
        if (step(key, line, f, lines)) repeat = key;
        break;
    }
    // Skip to the next existing field in the direction of the movement.
    for (int guard = 0; field(line, f).column == 0; ++guard) {
      // When the key has no direction, or more steps have been taken than there are slots, the
      // cursor returns to field (1,1).
      if (repeat == 0 || guard > (lines + 1) * (kMaxFields + 1)) {
        line = f = 1;
        break;
      }
      step(repeat, line, f, lines);
    }
  }
  convertAll(data);
  return key;
}

}  // namespace kalmiro
