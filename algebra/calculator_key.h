#pragma once

// What a key did in a calculator or in one of the calculators' digit
// editors, for the screen part that shows it.

#include "platform/keys.h"

namespace kalmiro {

enum class CalculatorKey {
  kEdited,  // the editor took the key: show it and read the next
  kDone,    // the input ended and the key acted: show the stack again
  kStored,  // x went into a register: play the acknowledgement tune
  kHelp,    // F2: open the calculator's help
  kLeave,   // PgUp or PgDn: on to the next calculator
};

// What a key did in the large-number or the place-value editor.
enum class EditorAction {
  kEdited,    // the text may have changed; keep editing
  kIgnored,   // nothing happened
  kFinished,  // the key ends the input and stays the last key
  kStore,     // store the text in the register; keep editing
  kRecall,    // copy the register into the text and x; keep editing
};

// The keys both editors take alike after their own: Shift+F1..F10 store
// and Alt+F1..F10 recall register n - 1 (left in `registerIndex`), a key
// that `endsInput` finishes the input, any other is ignored.
inline EditorAction registerOrEnd(int code, bool endsInput, int& registerIndex) {
  if (int n = keys::shiftFNumber(code)) {
    registerIndex = n - 1;
    return EditorAction::kStore;
  }
  if (int n = keys::altFNumber(code)) {
    registerIndex = n - 1;
    return EditorAction::kRecall;
  }
  return endsInput ? EditorAction::kFinished : EditorAction::kIgnored;
}

}  // namespace kalmiro
