/*
 * Turns frontend key events into the program's key codes. readRaw and get27 read one key without
 * services, and getkey adds the stopwatch, the mf2 translation and the function-key services.
 * Every reader leaves the code in the shared FrameState keyCode and applies the palette through
 * the screen after each key.
 */
#include "ui/keyboard.h"

#include <cmath>

#include "numbers/number_image.h"
#include "platform/error.h"
#include "platform/keys.h"
#include "ui/screen.h"

namespace kalmiro {

int mf2(int code, bool shift) {
  // Codes above 512 lose 256 before matching, so Ctrl PgUp + 256 is treated like Ctrl PgUp and
  // becomes PgUp.
  if (code > 512) code -= 256;
  switch (code) {
    case keys::ctrl('e'):
      return keys::kUp;
    case keys::ctrl('x'):
      return keys::kDown;
    case keys::ctrl('s'):
      return keys::kLeft;
    case keys::ctrl('d'):
      return keys::kRight;
    case keys::ctrl('r'):
    case keys::kCtrlPgUp:
      return keys::kPgUp;
    case keys::ctrl('c'):
    case keys::ctrl('j'):
    case keys::kCtrlPgDn:
      return keys::kPgDn;
    case keys::ctrl('a'):
    case keys::kShiftTab:
    case keys::kCtrlTab:
    case keys::kAltTab:
      return keys::kCtrlLeft;
    case keys::ctrl('f'):
    case keys::kTab:
      return keys::kCtrlRight;
    case keys::kSpace:
      // Space moves to the next field, or to the previous one while Shift is held.
      return shift ? keys::kCtrlLeft : keys::kCtrlRight;
    case keys::ctrl('y'):
    case keys::kAltY:
    case keys::kAltBackspace:
      return keys::kDeleteChar;
    default:
      return code;
  }
}

int Keyboard::readRaw() {
  KeyEvent key = frontend_.waitKey();
  state_.keyCode = key.code;
  screen_.egamix();
  return key.code;
}

int Keyboard::get27() {
  int code = readRaw();
  if (code == keys::kEsc) raiseEsc();
  return code;
}

bool Keyboard::runService(int key, const std::string& fileName) {
  switch (key) {
    // ESC first throws away every key still waiting, so typed-ahead keys do not reach the next
    // dialogue after the abort.
    case keys::kEsc:
      while (frontend_.keyWaiting()) frontend_.waitKey();
      raiseEsc();
    // F1 and F2 count as consumed only when their service is installed; otherwise the key goes
    // back to the caller.
    case keys::kF1:
      if (services_.help) services_.help();
      return services_.help != nullptr;
    case keys::kF2:
      if (services_.help2) services_.help2();
      return services_.help2 != nullptr;
    // F5 is always consumed, even without an editor service.
    case keys::kF5:
      if (services_.editor) services_.editor(kEditTemp);
      return true;
    default:
      break;
  }
  // Only F6..F10, the modified F keys and Ctrl PrtSc reach the io service; any other key goes back
  // to getkey unconsumed.
  bool functionKey =
      (key >= keys::kF6 && key <= keys::kF10) || keys::isModifiedF(key) || key == keys::kCtrlPrtSc;
  if (!functionKey) return false;
  if (services_.io && services_.io(key, fileName)) return true;
  // Without a dump or printer service F7..F10 still do nothing else.
  return key >= keys::kF7 && key <= keys::kF10;
}

int Keyboard::getkey(const std::string& fileName) {
  for (;;) {
    // A running stopwatch shows its time at row 24, column 60 while waiting, for example 125.5 s
    // as 2 min and 5.5 s.
    if (stopwatch_ > 0) {
      double elapsed = frontend_.timeOfDay() - stopwatch_;
      if (elapsed < 0) elapsed += 86400;  // past midnight
      double minutes = std::floor(elapsed / 60);
      screen_.disp(24, 60, usingImage("### min ##.# s", {minutes, std::fmod(elapsed, 60.0)}), 'G');
    }
    int raw = frontend_.waitKey().code;
    state_.keyCode = raw;
    // The stopwatch text is cleared once a key arrives.
    if (stopwatch_ > 0) screen_.clr(24, 24, 60, 78);
    bool stopwatchKey = raw == keys::kCtrlPgUp || raw == keys::kCtrlPgDn ||
                        raw == keys::kCtrlPgUp + 256 || raw == keys::kCtrlPgDn + 256;
    // Only Ctrl PgUp or Ctrl PgDn, also with the +256 form, restart the stopwatch; every other key
    // stops it.
    stopwatch_ = stopwatchKey ? frontend_.timeOfDay() : 0;
    state_.keyCode = mf2(raw, frontend_.shiftHeld());
    screen_.display().text().showCursor(false);
    // A consumed key becomes 0, and so do codes that are not positive, so the loop waits again
    // instead of returning.
    if (runService(state_.keyCode, fileName)) state_.keyCode = 0;
    screen_.egamix();
    if (state_.keyCode > 0) return state_.keyCode;
  }
}

void Keyboard::poll() {
  if (frontend_.keyWaiting()) getkey();
}

}  // namespace kalmiro
