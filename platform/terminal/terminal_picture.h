#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/render.h"

struct ChafaSymbolMap;

namespace kalmiro::terminal {

// The colours a terminal shows, as its terminfo says.
enum class ColourDepth { kNone, kEight, kSixteen, kPalette256, kDirect };

// How graphics screens reach the terminal.
enum class PictureForm { kSymbols, kSixel, kKitty };

// One terminal cell of a picture in symbols: the symbol and its two colours
// as the terminal numbers them (an index, or 0xRRGGBB with direct colour).
struct SymbolCell {
  char32_t symbol = U' ';
  uint32_t foreground = 0;
  uint32_t background = 0;
  bool operator==(const SymbolCell&) const = default;
};

// The picture as a kitty graphics image shown on `columns` x `rows` cells
// from the cursor: a PNG in chunks, with the terminal's answers turned off.
std::string kittyImage(const RgbImage& picture, int columns, int rows);

// The terminal colour number of `argb` (0xAARRGGBB) at the given depth.
uint32_t terminalColour(ColourDepth depth, uint32_t argb);

// Encodes pictures with libchafa, keeping its symbol table between frames.
class PictureEncoder {
 public:
  explicit PictureEncoder(ColourDepth depth);
  ~PictureEncoder();
  PictureEncoder(const PictureEncoder&) = delete;
  PictureEncoder& operator=(const PictureEncoder&) = delete;

  // The picture as `columns` x `rows` cells of braille symbols in two
  // colours, row-major, into `out`. Each of a cell's 2 x 4 dots takes any
  // colour other than `background` found in its share of the picture, so
  // thin lines stay; a cell of one colour is a blank in that colour (a solid
  // block), and only the others go through libchafa.
  void symbols(const RgbImage& picture, uint32_t background, int columns, int rows,
               std::vector<SymbolCell>& out);

  // The picture as one sixel image (through libchafa) or kitty image of
  // `columns` x `rows` cells of cellWidth x cellHeight pixels: the bytes to
  // write where it begins.
  std::string pixels(PictureForm form, const RgbImage& picture, int columns, int rows,
                     int cellWidth, int cellHeight);

 private:
  ColourDepth depth_;
  ChafaSymbolMap* symbolMap_;
  std::vector<uint32_t> strip_;  // the mixed cells, 8 x 8 pixels each
  std::vector<int> mixedCells_;  // their places in `out`
};

}  // namespace kalmiro::terminal
