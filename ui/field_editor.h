#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace kalmiro {

class Screen;
class Keyboard;
struct FrameState;

// Field types 1..10, as given by the marker characters "$&%÷#@░▒▓ƒ".
namespace field_type {
inline constexpr int kText = 1, kNatural = 2, kInteger = 3, kFraction = 4, kExpression = 5,
                     kFormula = 6, kMapping = 7, kDigit05 = 8, kDigit29 = 9, kColour = 10;
}

// The characters a field type accepts; type 1 uses `set1` ("*" = any).
std::string allowedChars(int type, std::string_view set1);
// 1 for the text types 1, 7 and 10, 0 for the numeric ones.
int typchar(int type);
// setausw: the accepted characters of type 1 fields; "alpha" stands for
// the lower-case letters and "real" for the characters of type 5.
std::string setausw(std::string_view text);

// korrekt: drops blanks, turns the raised dot into "*", and inserts "*"
// where a factor follows a digit or ")" ("2x" -> "2*x").
std::string korrekt(std::string_view text);
// xtrim: a leading "0" before anything but "." goes (also after a minus,
// "-03" is "-3"), except a `typedZero` before anything but a digit, which
// the user typed as the start of a formula ("0*x"); an empty text or one
// starting with "." or "/" gets a "0" in front. `cursor` moves with the
// text.
void xtrim(std::string& text, int& cursor, bool typedZero = false);
// vorz: toggles a leading minus sign.
void vorz(std::string& text, int& cursor);
// slash: appends "." or "/" when the text has neither yet.
void slash(std::string& text, char ch, int& cursor);

// The editor of one mask field, with TAB and EDIT modes, the registers and
// the undelete buffer.
class FieldEditor {
 public:
  // Converts a finished field text of the given field type; false when it
  // does not convert (the converter has shown why; editing goes on in EDIT
  // mode).
  using Converter = std::function<bool(double& value, std::string& text, int type)>;

  FieldEditor(Screen& screen, Keyboard& keyboard, FrameState& state)
      : screen_(screen), keyboard_(keyboard), state_(state) {}

  void setConverter(Converter converter) { convert_ = std::move(converter); }

  // getstr: edits the field at (row, column) of `width` and `type` until a
  // key ends it; returns that key.
  int getstr(int row, int column, double& value, std::string& text, int width, int type);

  // edstr: applies an editing `key` to the text; a cursor below 0 on return
  // means that the field is finished.
  void edstr(int key, std::string& text, int& cursor);
  // Applies one character key to the text by the field type.
  void typeCharacter(std::string& text, int& cursor, int ch, int width, int type);

  // Shows a field at rest: left-justified, a longer text cut with "►".
  void showAtRest(int row, int column, const std::string& text, int width);

  // The characters type 1 fields accept ("*" any; see setausw). Empty at
  // first: a topic with text fields sets its set.
  void setTextCharacters(std::string set) { textCharacters_ = std::move(set); }

 private:
  Screen& screen_;
  Keyboard& keyboard_;
  FrameState& state_;
  Converter convert_;
  bool editMode_ = false;      // EDIT mode: cursor keys move inside the field
  bool overtypeDone_ = false;  // typing has replaced the old content
  bool signTyped_ = false;     // a minus came before the first other character
  std::string textCharacters_;
};

}  // namespace kalmiro
