/*
 * Prints the screen. A text screen goes through printTextDump; a graphics screen goes through
 * graphdump with a driver file that driverName picks from the printer list. graphdump sends the
 * driver's init and setup strings, then the framebuffer as raster rows (types 0 and 1) or pin
 * bands (types 24 and 9), then the closing string. Any exception aborts the printer.
 */
#include "output/hardcopy.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "output/text_dump.h"
#include "platform/error.h"

namespace kalmiro {

namespace {

constexpr const char* kLineEnd = "\r\n";

// Byte 26 ends a file on the systems the printers were made for, so it is
// sent as 27 (one pixel changes).
void replace26(std::string& bytes) {
  std::replace(bytes.begin(), bytes.end(), '\x1A', '\x1B');
}

// Runs the poll; true when it raised ESC, which stops the rows but lets the
// page be closed.
bool escPressed(const Poll& poll) {
  if (!poll) return false;
  try {
    poll();
  } catch (const Error& error) {
    if (!error.isEsc()) throw;
    return true;
  }
  return false;
}

}  // namespace

std::array<uint8_t, 3> pinColumn(const Framebuffer& fb, int x, int y0, int f) {
  std::array<uint8_t, 3> bytes{};
  if (f < 1) return bytes;
  // Pin i (most significant bit first) prints pixel row y0 + i / f, so each row repeats f times:
  // with f = 2 the 24 pins cover 12 rows.
  for (int i = 0; i < 24; ++i)
    if (fb.at(x, y0 + i / f) != 0) bytes[i / 8] |= static_cast<uint8_t>(0x80 >> (i % 8));
  return bytes;
}

std::string rasterRow(const Framebuffer& fb, int y) {
  // One bit per pixel, leftmost first, rounded up to whole bytes: 10 pixels give 2 bytes.
  std::string row(static_cast<size_t>((fb.width() + 7) / 8), '\0');
  for (int x = 0; x < fb.width(); ++x)
    if (fb.at(x, y) != 0) row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
  return row;
}

void graphdump(const Framebuffer& fb, const PrinterDriver& driver, Printer& printer,
               const Poll& poll) {
  const int width = fb.width();
  const int height = fb.height();
  LentPoll lent(printer, poll);
  try {
    printer.open();
    printer.write(driver.init + kLineEnd);
    printer.write(driver.setup + kLineEnd);
    if (driver.type == 0 || driver.type == 1) {
      std::string prefix = driver.prefix + std::to_string(width / 8) + "W";
      double c = 0;
      for (int y = 0; y < height; ++y) {
        std::string row = rasterRow(fb, y);
        replace26(row);
        // c carries the fractional vertical factor from row to row: with factor 1.5, row 0 is sent
        // twice and leaves c = 0.5, row 1 is sent once, and the pattern repeats. Only type 0 ends
        // each copy with CR LF.
        for (; c < driver.factor; c += 1) {
          printer.write(prefix + row);
          if (driver.type == 0) printer.write(kLineEnd);
        }
        c -= driver.factor;
        if (escPressed(poll)) break;
      }
    } else if (driver.type == 24 || driver.type == 9) {
      // Pin printers: the prefix takes the column count, low byte first.
      std::string prefix = driver.prefix;
      prefix += static_cast<char>(width & 0xFF);
      prefix += static_cast<char>((width >> 8) & 0xFF);
      // The factor is taken whole, and each band covers 24 / f rows: f = 3 gives bands of 8 rows.
      const int f = static_cast<int>(driver.factor);
      const int band = 24 / f;
      for (int y0 = 0; y0 < height; y0 += band) {
        if (driver.type == 24) {
          std::string line = prefix;
          line.reserve(prefix.size() + 3 * static_cast<size_t>(width));
          for (int x = 0; x < width; ++x) {
            auto pins = pinColumn(fb, x, y0, f);
            line.append(reinterpret_cast<const char*>(pins.data()), pins.size());
          }
          replace26(line);
          printer.write(line + kLineEnd);
        } else {
          std::array<std::string, 3> lines{prefix, prefix, prefix};
          for (int x = 0; x < width; ++x) {
            auto pins = pinColumn(fb, x, y0, f);
            for (int pass = 0; pass < 3; ++pass) lines[pass] += static_cast<char>(pins[pass]);
          }
          for (std::string& line : lines) {
            replace26(line);
            printer.write(line + kLineEnd);
          }
        }
        if (escPressed(poll)) break;
      }
    }
    printer.write(driver.closing + kLineEnd);
    printer.close();
  } catch (...) {
    printer.abort();
    throw;
  }
}

void hardcopy(int k, Display& display, FrameState& state, Printer& printer, const Poll& poll,
              std::string& lastFileName) {
  state.screenMode = display.modeName();
  if (!display.graphicsShown()) {
    LentPoll lent(printer, poll);
    try {
      printTextDump(display.text(), state, printer);
    } catch (...) {
      printer.abort();
      throw;
    }
    return;
  }
  std::string name =
      driverName(printerListPath(state.programDir, state.programName), k, lastFileName);
  // lastFileName is set before the driver file is read, so it names that file even when reading or
  // parsing fails.
  lastFileName = state.programDir + name;
  ItemReader reader = ItemReader::fromFile(lastFileName);
  PrinterDriver driver = parsePrinterDriver(reader, state.screenMode);
  graphdump(display.graphics().framebuffer(), driver, printer, poll);
}

void scroll(TextScreen& screen, std::string_view modeName, int background, int top, int left,
            int bottom, int right, int n) {
  if (!(1 <= top && top <= bottom && 1 <= left && left <= right)) return;
  // A mode name containing "0" gets attribute 16 * (background & 15) + 7, so background 1 gives
  // 23; any other mode gets 0.
  const uint8_t attr = modeName.find('0') != std::string_view::npos
                           ? static_cast<uint8_t>(16 * (background & 15) + 7)
                           : 0;
  const int rows = bottom - top + 1;
  const long long magnitude = n < 0 ? -static_cast<long long>(n) : n;
  // A count not below the rectangle's height becomes 0, which blanks the rectangle: rows 1 to 5
  // with n = 5 or -7 are cleared.
  const int count = magnitude > bottom - top ? 0 : static_cast<int>(magnitude);
  // A count of 0 blanks the whole rectangle.
  int lines = count == 0 ? rows : (n < 0 ? -count : count);
  screen.scroll(left, right, top, bottom, lines, attr);
}

}  // namespace kalmiro
