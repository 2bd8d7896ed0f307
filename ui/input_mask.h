#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/field_editor.h"

namespace kalmiro {

class Screen;
class Keyboard;
class MessageList;
struct FrameState;

// A number as a field's text: at most 14 characters, without blanks.
std::string numberFieldText(double v);

// The two parallel matrices a topic keeps for a mask: the texts as typed and
// the converted numbers, lines x fields, both counted from 1.
class MaskData {
 public:
  MaskData(int lines, int fields)
      : lines_(lines), fields_(fields), values_(lines * fields, 0.0), texts_(lines * fields) {}
  int lines() const { return lines_; }
  int fields() const { return fields_; }
  double& value(int line, int field) { return values_.at(index(line, field)); }
  std::string& text(int line, int field) { return texts_.at(index(line, field)); }
  double value(int line, int field) const { return values_.at(index(line, field)); }
  const std::string& text(int line, int field) const { return texts_.at(index(line, field)); }
  // Sets a field to a number: the value, and its text as a field shows it.
  void setNumber(int line, int field, double v);
  // Sets a field's text and the value it stands for (0 for a letter).
  void setText(int line, int field, std::string_view text);

 private:
  size_t index(int line, int field) const {
    return static_cast<size_t>((line - 1) * fields_ + (field - 1));
  }
  int lines_;
  int fields_;
  std::vector<double> values_;
  std::vector<std::string> texts_;
};

// One field of the field table.
struct MaskField {
  int row = 0;
  int column = 0;  // 0: no such field
  int width = 0;
  int type = 0;
};

// The marker characters of the field types, in type order ("$&%÷#@░▒▓ƒ"),
// followed by the two shorthands "ñ" and "Ñ".
inline constexpr std::string_view kTypeChars = "$&%\xF6#@\xB0\xB1\xB2\x9F\xA4\xA5";

// How a mask dialogue ends besides PgUp and PgDn.
struct MaskEndKeys {
  // Left and Right (also with Ctrl) end the dialogue at once, without
  // converting, for topics that use them to change pages.
  bool leftRight = false;
};

// Input masks: the field table built from page lines, the display of field
// contents and the mask dialogue.
class InputMask {
 public:
  static constexpr int kMaxLines = 64;
  static constexpr int kMaxFields = 10;

  // Save (F3) and load (F4) of the mask's texts; installed by the data-file
  // services. Without them F3 and F4 only go back to the first field.
  struct FileServices {
    std::function<void(MaskData&)> save;
    std::function<void(MaskData&)> load;
  };

  InputMask(Screen& screen, Keyboard& keyboard, FrameState& state, const MessageList& messages);

  // cm: clears the field table.
  void cm();
  // say: registers the fields of one input line and shows it.
  void say(int row, int column, std::string_view text);
  // pm: shows page lines; input lines ("_" kind) register their fields.
  void pm(const std::vector<std::string>& pageLines);
  // dm: shows every field's content at rest; empty numeric fields get the
  // number in the width.
  void dm(MaskData& data);
  // lm: clears every field.
  void lm(MaskData& data);
  // rm: the mask dialogue; edits fields until PgUp or PgDn, then converts
  // every field. Returns the key that ended it.
  int rm(MaskData& data, MaskEndKeys ends = {});
  // calc: converts a field text of field type `type`; false when it does
  // not convert: the error has been shown, or, when `failure` is given, its
  // message text is left there instead ("Improper input", or the overflow
  // message for a number beyond the double range).
  bool calc(double& value, std::string& text, int type, std::string* failure = nullptr);

  const MaskField& field(int line, int f) const;
  int maskLineCount() const { return lineCount_; }
  bool tableMask() const { return tableMask_; }
  void setTableMask(bool on) { tableMask_ = on; }
  FileServices& fileServices() { return files_; }
  FieldEditor& editor() { return editor_; }

 private:
  // Edits one field; returns the key that ended it.
  int editField(MaskData& data, int line, int f);
  // Moves (line, f) by one step in the direction of `key`; false for keys
  // that do not move.
  bool step(int key, int& line, int& f, int lines) const;
  void shiftTable(MaskData& data, int line, bool down);
  void convertAll(MaskData& data);

  Screen& screen_;
  Keyboard& keyboard_;
  FrameState& state_;
  const MessageList& messages_;
  FieldEditor editor_;
  FileServices files_;
  std::array<std::array<MaskField, kMaxFields + 1>, kMaxLines + 1> table_{};
  int lineCount_ = 0;
  bool tableMask_ = false;
};

}  // namespace kalmiro
