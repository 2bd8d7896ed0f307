#include "data/page_data.h"

namespace kalmiro {

// The keyboard page: its line count, then one page line per row (row, column,
// kind character, text).
std::string_view keyboardPageData() {
  return R"DATA(
21,
" 3 6                     K E Y B O A R D   L A Y O U T                       ",
" 4 6 ──────────────────────────────────────────────────────────────────────  ",
" 5 6 F1  = displays this help page     │       ESC    = M A I N   M E N U    ",
" 6 6 F2  = context sensitive help      │  <─┘ (Enter) = next field           ",
" 7 6 F3  = saves data in a file        │ Page down    = move on              ",
" 8 6 F4  = loads data from a file      │ Page up      = move back            ",
" 9 6 F5  = text editor                 │ Ctrl Y       = clear input field    ",
"10 6 F6  = undelete                    │ Ctrl L       = clear all fields     ",
"11 6 F7  = save graphic as IMG         │ Insert       = TAB-/EDIT-mode       ",
"12 6 F8  = save graphic as PCX         │───────────────────────────────────  ",
"13 6 F9  = hardcopy 1 (siehe Install.) │ TAB-mode (without cursor)           ",
"14 6 F10 = hardcopy 2 (siehe Install.) │ ↑↓ <─ ─>    = switch field         ",
"15 6 ───────────────────────────────── │ Home         = first field          ",
"16 6 Shift F1    store input data in   │ End          = last field           ",
"17 6     :       registers R1 to R10   │───────────────────────────────────  ",
"18 6 Shift F10                         │ EDIT-mode (with cursor) :           ",
"19 6 ───────────────────────────────── │  ↑ and ↓     = switch field         ",
"20 6   Alt F1    restore input data    │ <─ and ─>    = move cursor          ",
"21 6     :       from registers R1 to  │ Home         = begin. of field      ",
"22 6   Alt F10   R10                   │ End          = end of field         ",
"23 6 ──────────────────────────────────────────────────────────────────────  "
)DATA";
}

// The file dialogue texts: list title, save prompt, printer driver prompt.
std::string_view fileDialogueData() {
  return R"DATA(
"files available :", "save data in file :   ", "printer driver "
)DATA";
}

// The file dialogue frame: first row, last row, left text, fill character
// code and right text of each part; each row is 70 columns from column 6.
std::string_view fileFrameData() {
  return R"DATA(
4, 4, "┌───", 196, "───╖",
5, 5, "│   ", 32, "   ║",
6, 6, "│  ┌", 196, "┐  ║",
7, 17, "│  │", 32, "│  ║",
18, 18, "│  └", 196, "┘  ║",
19, 21, "│   ", 32, "   ║",
22, 22, "╘═══", 205, "═══╝"
)DATA";
}

// Prime Numbers: the interval, the selection and the output.
std::string_view primeListPageData() {
  return R"DATA(
9,
" 4 6_Prime numbers from ñ to ñ",
" 6 6BIntervals greater then 50000 will be truncated.",
"10 6B┌────────────────────────┐      ┌────────────────────────┐",
"11 6_│     Selection : &&     │      │       Output : &&      │",
"12 6B│                        │      │                        │",
"13 6B│  0: all prime numbers  │      │   0: screen            │",
"14 6B│  1: twin primes        │      │   1: printer           │",
"15 6B│                        │      │   2: file PRIM.TXT     │",
"16 6B└────────────────────────┘      └────────────────────────┘"
)DATA";
}

// Prime Factorization: one natural number.
std::string_view primeFactorPageData() {
  return R"DATA(
3,
" 4 6 The prime fatorization of a natural number  n < 10^14  will be",
" 5 6 calculated.",
" 8 6_ñ = "
)DATA";
}

}  // namespace kalmiro
