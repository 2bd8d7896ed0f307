#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display.h"
#include "platform/framebuffer.h"
#include "ui/frame_state.h"

namespace kalmiro {

// Screen dumps: the graphics screen as a one-bit picture in GEM IMG or PCX
// files named KA1, KA2, ... in the current directory, the text screen as a
// text file, and any screen as a PNG picture.

// The picture geometry a dump file carries, chosen from the graphics mode:
// "HERCULES" 720 x 348 (90 bytes a row), "HIRES" (CGA) 640 x 200 and
// "EGAHIRES" 640 x 350 (80 bytes a row). Other modes have none.
struct DumpGeometry {
  int width = 0;
  int height = 0;
  int bytesPerRow = 0;
};
std::optional<DumpGeometry> dumpGeometry(std::string_view modeName);

// A one-bit picture: rows top first, most significant bit leftmost, a set bit
// a lit pixel.
struct MonoPicture {
  int width = 0;
  int height = 0;
  int bytesPerRow = 0;
  std::vector<uint8_t> bits;

  std::span<const uint8_t> row(int y) const {
    return {bits.data() + static_cast<size_t>(y) * bytesPerRow, static_cast<size_t>(bytesPerRow)};
  }
};

// The framebuffer as a one-bit picture of the given size: every colour other
// than 0 (the background) is a lit pixel; pixels outside the framebuffer are
// dark. `invert` turns every bit over.
MonoPicture capturePicture(const Framebuffer& fb, int width, int height, bool invert = false);

// One row as GEM IMG records (bytes inverted, so a lit pixel is a 0 bit):
// pattern runs 0x00, count, byte and bit strings 0x80, count, bytes.
std::string encodeImgRow(std::span<const uint8_t> row);
// One row as PCX run-length records: 0xC0 + count, byte for runs, 0xC1, byte
// for a single byte with both top bits set, other single bytes as they are.
std::string encodePcxRow(std::span<const uint8_t> row);

// Whole files: the 16-byte IMG header (big-endian words) or the 128-byte PCX
// header (little-endian words), then the rows from top to bottom.
std::string encodeImg(const MonoPicture& picture);
std::string encodePcx(const MonoPicture& picture);

// snap: stores the current screen and returns the file name given. On the
// text screen both formats write the text dump KAn.TXT; otherwise format 1
// writes KAn.PCX and any other value KAn.IMG, the picture inverted when
// `invert` is set (the screen itself is not changed). Sets state.screenMode
// from the display. Raises message kStartWithEga ("Start program with KALMIRO EGA") in
// "VGA" mode, where nothing is written, and the file errors of dump_files.h.
std::string snap(Display& display, FrameState& state, int format, bool invert);

// The F7 and F8 services: snap with the IMG or PCX format and the inversion
// the program was started with.
std::string dumpImg(Display& display, FrameState& state);
std::string dumpPcx(Display& display, FrameState& state);

// Writes the screen as it looks (text or graphics, in its colours) as the PNG
// file KAn.PNG, in every mode. Returns the file name; raises the file errors
// of dump_files.h (a picture that cannot be encoded gives kFileIo).
std::string dumpPng(const Display& display);

}  // namespace kalmiro
