#pragma once

// The two input editors of the fraction, place-value and complex
// calculators as key-by-key state machines: `getsys` for ordinary numbers
// and `getpad` for the digits of a base. The screen part shows shown()
// after every key and reads the keys; ESC never reaches them (the keyboard
// raises it).

#include <string>

#include "algebra/calculator_key.h"

namespace kalmiro {

// getsys: a number as a sign ("-" or empty) and a text of at most the
// image's length. Digits replace the shown value on the first key (or when
// the text is "0", dropping the sign) and are appended later; Backspace and
// Del remove the last character (from "0" the sign goes first); Ctrl+Y
// clears everything. In the decimal mode "," or "." appends a point and "P"
// or "p" sets pi; in the whole-number mode these keys are ignored. Any other
// key ends the input.
class NumberEditor {
 public:
  enum class Mode { kWhole, kDecimal };
  enum class Action { kEdited, kFinished };

  NumberEditor(double value, int imageLength, Mode mode);

  Action key(int code);

  // Sign and text as shown while editing.
  std::string shown() const { return sign_ + text_; }
  // Whether a key changed the value the editor started with.
  bool changed() const { return changed_; }
  // The value of sign and text; an empty text (or a lone sign) is not a
  // number and raises the malformed-number error 4001.
  double value() const;
  // The whole number of sign and text, read digit by digit so that no digit
  // is lost; 4001 for an empty text.
  long long wholeValue() const;

 private:
  std::string sign_, text_;
  int length_;
  Mode mode_;
  bool first_ = true;
  bool changed_ = false;
};

// getpad: a digit text of base b (2..16). Valid keys are the first b of
// "0123456789ABCDEF" (letters upper-cased): the first one replaces the
// text, later ones are appended while the text has fewer digits than
// round(12 / log10(b)) (40 in base 2, 12 in base 10, 10 in base 16); leading
// zeros go. Backspace removes the last digit ("0" when none is left),
// Ctrl+Y and Del set "0". Shift+F1..F10 and Alt+F1..F10 ask the caller to
// store or recall a register. Ctrl+B, ENTER, Ctrl+X, Up, PgUp, F2, Down,
// PgDn, "*", "+", "-", "/", "^", "V", "v", "X" and "x" end the input; other
// keys are ignored.
class DigitEditor {
 public:
  using Action = EditorAction;

  DigitEditor(std::string text, int base) : text_(std::move(text)), base_(base) {}

  Action key(int code);
  const std::string& text() const { return text_; }
  // The register index 0..9 of the last kStore or kRecall.
  int registerIndex() const { return register_; }
  // Sets the text from a recalled register; typing then replaces it.
  void setText(std::string text) {
    text_ = std::move(text);
    first_ = true;
  }

  // The most digits typing may reach in base b.
  static int maxDigits(int base);
  static bool endsInput(int code);

 private:
  std::string text_;
  int base_;
  bool first_ = true;
  int register_ = 0;
};

}  // namespace kalmiro
