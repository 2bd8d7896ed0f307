#pragma once

// Key codes: character keys give their code page 437 code 1..255; other keys
// give 256 + their keyboard scan code.
namespace kalmiro::keys {

inline constexpr int kBackspace = 8;
inline constexpr int kTab = 9;
inline constexpr int kEnter = 13;
inline constexpr int kEsc = 27;
inline constexpr int kSpace = 32;
inline constexpr int kDeleteChar = 127;
inline constexpr int kAltBackspace = 270;
inline constexpr int kShiftTab = 271;
inline constexpr int kAltY = 277;
inline constexpr int kF1 = 315;  // F1..F10 = 315..324
inline constexpr int kF2 = 316, kF3 = 317, kF4 = 318, kF5 = 319, kF6 = 320, kF7 = 321, kF8 = 322,
                     kF9 = 323, kF10 = 324;
inline constexpr int kHome = 327;
inline constexpr int kUp = 328;
inline constexpr int kPgUp = 329;
inline constexpr int kLeft = 331;
inline constexpr int kRight = 333;
inline constexpr int kEnd = 335;
inline constexpr int kDown = 336;
inline constexpr int kPgDn = 337;
inline constexpr int kInsert = 338;
inline constexpr int kDelete = 339;
inline constexpr int kShiftF1 = 340;  // Shift F1..F10 = 340..349
inline constexpr int kCtrlF1 = 350;   // Ctrl F1..F10 = 350..359
inline constexpr int kAltF1 = 360;    // Alt F1..F10 = 360..369
inline constexpr int kCtrlPrtSc = 370;
inline constexpr int kCtrlLeft = 371;
inline constexpr int kCtrlRight = 372;
inline constexpr int kCtrlEnd = 373;
inline constexpr int kCtrlPgDn = 374;
inline constexpr int kCtrlHome = 375;
inline constexpr int kCtrlPgUp = 388;
inline constexpr int kCtrlUp = 397;
inline constexpr int kCtrlDown = 401;
inline constexpr int kCtrlInsert = 402;
inline constexpr int kCtrlDelete = 403;
inline constexpr int kCtrlTab = 404;
inline constexpr int kAltTab = 421;

// Ctrl + letter ('a'..'z') gives 1..26.
constexpr int ctrl(char letter) {
  return letter - 'a' + 1;
}

// Alt + letter ('a'..'z') gives 256 + the letter key's scan code.
constexpr int altLetter(char letter) {
  constexpr int kScanCodes[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                  49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
  return 256 + kScanCodes[letter - 'a'];
}
// Ctrl + Enter types a line feed.
inline constexpr int kCtrlEnter = 10;
// Function key n (1..10) with Shift or Alt.
constexpr int shiftF(int n) {
  return kShiftF1 + n - 1;
}
constexpr int altF(int n) {
  return kAltF1 + n - 1;
}

// True for F1..F10 with Shift, Ctrl or Alt.
constexpr bool isModifiedF(int key) {
  return key >= kShiftF1 && key <= altF(10);
}

// The number 1..10 of a Shift or Alt function key, or 0.
constexpr int shiftFNumber(int key) {
  return key >= kShiftF1 && key <= shiftF(10) ? key - kShiftF1 + 1 : 0;
}
constexpr int altFNumber(int key) {
  return key >= kAltF1 && key <= altF(10) ? key - kAltF1 + 1 : 0;
}

}  // namespace kalmiro::keys
