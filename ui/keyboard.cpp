#include "ui/keyboard.h"

#include "platform/error.h"
#include "platform/keys.h"
#include "ui/screen.h"

namespace kalmiro {

int mf2(int code, bool shift) {
  if (code > 512) code -= 256;
  switch (code) {
    case 5:
      return keys::kUp;
    case 24:
      return keys::kDown;
    case 19:
      return keys::kLeft;
    case 4:
      return keys::kRight;
    case 18:
    case keys::kCtrlPgUp:
      return keys::kPgUp;
    case 3:
    case 10:
    case keys::kCtrlPgDn:
      return keys::kPgDn;
    case 1:
    case keys::kShiftTab:
    case keys::kCtrlTab:
    case keys::kAltTab:
      return keys::kCtrlLeft;
    case 6:
    case keys::kTab:
      return keys::kCtrlRight;
    case keys::kSpace:
      return shift ? keys::kCtrlLeft : keys::kCtrlRight;
    case 25:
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

}  // namespace kalmiro
