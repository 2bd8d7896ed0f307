/*
 * Runs the place-value calculator, whose stack levels are digit texts in the current base and
 * become numbers only for arithmetic and rebasing. While the base editor is open, key() sends keys
 * to it. Otherwise it feeds a lazily started digit editor, whose ending key commits x, snapshots
 * the stack and base, and then performs the operation. recover() discards both editors and puts
 * back that snapshot and base.
 */
#include "algebra/place_value_calculator.h"

#include <algorithm>

#include "data/messages.h"
#include "numbers/number_base.h"
#include "numbers/wide_integer.h"
#include "platform/error.h"
#include "platform/keys.h"

namespace kalmiro {

const std::string PlaceValueCalculator::kImage = ">" + std::string(43, '#');
const std::string PlaceValueCalculator::kDecimalImage = ">" + std::string(16, '#');

PlaceValueCalculator::PlaceValueCalculator() {
  stack_.x = stack_.y = stack_.z = stack_.t = "0";
  stack_.backup();
}

long long PlaceValueCalculator::value(const std::string& digits) const {
  // sys2dez reads the digits in base_, so a text must already be written in the current base.
  return static_cast<long long>(sys2dez(digits, base_));
}

void PlaceValueCalculator::rebase(int base) {
  // Each level is read in the old base_, so base_ may change only after the loop.
  for (std::string* level : {&stack_.x, &stack_.y, &stack_.z, &stack_.t})
    *level = dez2sys(double(value(*level)), base);
  base_ = base;
}

void PlaceValueCalculator::enter() {
  // Open editors are dropped, so no input from an earlier visit carries over.
  editor_.reset();
  baseEditor_.reset();
  rebase(2);
  stack_.backup();
  savedBase_ = base_;
}

const DigitEditor& PlaceValueCalculator::editor() {
  if (!editor_) {
    // A new input: the stack as shown is what a failed input restores.
    stack_.backup();
    savedBase_ = base_;
    editor_.emplace(stack_.x, base_);
  }
  return *editor_;
}

void PlaceValueCalculator::checkX() const {
  if (stack_.x.size() > size_t(kMaxLength)) raiseMessage(Msg::kOverflow);
}

CalculatorKey PlaceValueCalculator::key(int code) {
  RpnStack<std::string>& s = stack_;
  if (baseEditor_) {
    if (baseEditor_->key(code) == NumberEditor::Action::kEdited) return CalculatorKey::kEdited;
    // The base editor's ending key gives its whole value clamped to 2..16: typing 20 gives base
    // 16, and 1 gives base 2.
    const long long typed = baseEditor_->wholeValue();
    baseEditor_.reset();
    rebase(int(std::clamp<long long>(typed, 2, 16)));
    checkX();
    return CalculatorKey::kDone;
  }

  // Called for its side effect of starting the editor, with a snapshot, when none is open.
  editor();
  DigitEditor& edit = *editor_;
  switch (edit.key(code)) {
    case DigitEditor::Action::kEdited:
    case DigitEditor::Action::kIgnored:
      return CalculatorKey::kEdited;
    case DigitEditor::Action::kStore:
      // Stores x's digits as typed, in the base shown now.
      s.registers[size_t(edit.registerIndex())] = edit.text();
      return CalculatorKey::kStored;
    case DigitEditor::Action::kRecall: {
      // A register holds the digits of the base it was stored in; one with
      // no digit or a digit this base has not is no number here.
      const std::string& reg = s.registers[size_t(edit.registerIndex())];
      const bool valid = !reg.empty() && std::all_of(reg.begin(), reg.end(), [this](char c) {
        const size_t d = kBaseDigits.find(c);
        return d != std::string_view::npos && int(d) < base_;
      });
      if (!valid) throw Error(Error::kMalformedNumber, "Malformed number: \"" + reg + "\"");
      edit.setText(reg);
      return CalculatorKey::kEdited;
    }
    case DigitEditor::Action::kFinished:
      break;
  }

  // x is committed and snapshotted before the action, so recover() after a failed operation
  // returns to the stack holding the typed x.
  s.x = edit.text();
  editor_.reset();
  s.backup();
  savedBase_ = base_;

  if (code == keys::ctrl('b')) {
    // The base editor gets a three-character field that starts from the current base.
    baseEditor_.emplace(double(base_), 3, NumberEditor::Mode::kWhole);
    return CalculatorKey::kEdited;
  }
  if (code == keys::kPgUp || code == keys::kPgDn) return CalculatorKey::kLeave;
  if (code == keys::kF2) return CalculatorKey::kHelp;
  // scrollen is tried first; only keys it does not take and that are arithmetic operators compute
  // a result.
  if (!s.scrollen(code) && std::string_view("+-*/^").find(char(code)) != std::string_view::npos) {
    const Wide y = value(s.y), x = value(s.x);
    Wide r = 0;
    switch (code) {
      case '+':
        r = y + x;
        break;
      case '-':
        // No negative numbers here: the difference must not be below 0.
        if (x > y) raiseMessage(Msg::kNotDefined);
        r = y - x;
        break;
      case '*':
        r = y * x;
        break;
      case '/':
        if (x == 0) throw Error(Error::kDivisionByZero, "Division by zero");
        // Whole division: 7 / 2 gives 3.
        r = y / x;
        break;
      default:
        r = cappedPower(y, static_cast<long long>(x), kLimit);
        break;
    }
    // A result above 10^15 raises overflow before the stack changes.
    if (r > kLimit) raiseMessage(Msg::kOverflow);
    s.drop(dez2sys(double(r), base_));
  }
  // Runs after stack keys too. In base 2, 10^15 needs 50 digits, which exceeds the 44 a level
  // shows, so a value inside the limit can still overflow here.
  checkX();
  return CalculatorKey::kDone;
}

void PlaceValueCalculator::recover() {
  editor_.reset();
  baseEditor_.reset();
  stack_.restore();
  // The snapshot was taken in savedBase_, so base_ must return with it.
  base_ = savedBase_;
}

}  // namespace kalmiro
