#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "output/printer.h"
#include "output/printer_driver.h"
#include "platform/display.h"
#include "platform/framebuffer.h"
#include "platform/poll.h"
#include "platform/text_screen.h"
#include "ui/frame_state.h"

namespace kalmiro {

// The pixel reader of the pin printers: bit i (i = 0..23, counted from the
// most significant bit of the first byte) of the three bytes is the pixel in
// column x and row y0 + i / f (integer division, row 0 at the top), so each
// screen row fills f adjacent pins. Colours other than 0 are set; pixels
// outside the picture are 0. Requires f >= 1.
std::array<uint8_t, 3> pinColumn(const Framebuffer& fb, int x, int y0, int f);

// The bytes of one raster row: 1 bit per pixel, most significant bit left,
// colours other than 0 set.
std::string rasterRow(const Framebuffer& fb, int y);

// graphdump: prints the picture in the printer's dialect: the init and setup
// sequences, then the rows (types 0 and 1) or bands (types 24 and 9) with the
// graphics-line prefix, every byte 26 sent as 27, then the closing sequence.
// `poll` runs after each row or band; ESC stops the rows but the closing
// sequence is still sent. While the printer waits for its command it runs
// `poll` too, and ESC there abandons the job. Printer failures raise its
// error.
void graphdump(const Framebuffer& fb, const PrinterDriver& driver, Printer& printer,
               const Poll& poll);

// hardcopy (the F9 and F10 services; k = 1 for F9, 2 for F10). On the text
// screen the text dump goes to the printer. Otherwise the driver named in
// line k of the printer list (programDir + programName + ".PRN") is read from
// programDir and the picture printed with graphdump. `lastFileName` names the
// file read last, for the "File not found" message. Raises the errors of
// printer_driver.h and the printer's errors; nothing is printed when the list
// or the driver cannot be read.
void hardcopy(int k, Display& display, FrameState& state, Printer& printer, const Poll& poll,
              std::string& lastFileName);

// scroll: scrolls the text rectangle by |n| lines, up for n >= 0 and down for
// n < 0; when |n| exceeds bottom - top (and for n = 0) the rectangle is
// blanked. Freed cells get attribute 16 * background + 7 when the mode name
// contains "0", otherwise 0. Nothing happens unless 1 <= top <= bottom and
// 1 <= left <= right.
void scroll(TextScreen& screen, std::string_view modeName, int background, int top, int left,
            int bottom, int right, int n);

}  // namespace kalmiro
