#include "platform/terminal/terminal_picture.h"

#include <chafa.h>

#include <algorithm>

#include "platform/png_image.h"
#include "platform/terminal_layout.h"

namespace kalmiro::terminal {

namespace {

// libchafa fits its symbols to cells of 8 x 8 pixels.
constexpr int kCellPixels = 8;
// The strip of mixed cells handed to libchafa is this many cells wide.
constexpr int kStripColumns = 64;

Rgb rgbOf(uint32_t argb) {
  return {static_cast<uint8_t>(argb >> 16), static_cast<uint8_t>(argb >> 8),
          static_cast<uint8_t>(argb)};
}

ChafaCanvasMode canvasMode(ColourDepth depth) {
  switch (depth) {
    case ColourDepth::kDirect:
      return CHAFA_CANVAS_MODE_TRUECOLOR;
    case ColourDepth::kPalette256:
      return CHAFA_CANVAS_MODE_INDEXED_240;
    case ColourDepth::kSixteen:
      return CHAFA_CANVAS_MODE_INDEXED_16;
    case ColourDepth::kEight:
      return CHAFA_CANVAS_MODE_INDEXED_8;
    case ColourDepth::kNone:
      break;
  }
  return CHAFA_CANVAS_MODE_FGBG;
}

// Frees a libchafa object at the end of a scope.
struct CanvasConfig {
  ChafaCanvasConfig* config = chafa_canvas_config_new();
  ~CanvasConfig() { chafa_canvas_config_unref(config); }
};
struct Canvas {
  ChafaCanvas* canvas;
  explicit Canvas(const CanvasConfig& c) : canvas(chafa_canvas_new(c.config)) {}
  ~Canvas() { chafa_canvas_unref(canvas); }
};

// A cell is seen as the 2 x 4 dots of a braille symbol, each 4 x 2 pixels of
// libchafa's 8 x 8 cell. A dot takes the first colour other than
// `background` in its share of the picture, so a line one pixel thin still
// inks its dots and libchafa sees whole dots rather than specks it would
// rather leave blank. Block symbols are not offered: a column of dots is a
// half block too, and thin lines would turn into bars.
constexpr int kDotColumns = 2;
constexpr int kDotRows = 4;

// Fills the 8 x 8 block at `block` (row stride `stride`) from the share of
// cell (column, row) of `picture`. Returns true when all dots have one
// colour.
bool sampleCell(const RgbImage& picture, uint32_t background, int column, int row, int columns,
                int rows, uint32_t* block, int stride) {
  const int width = picture.width, height = picture.height;
  uint32_t dots[kDotRows][kDotColumns];
  bool uniform = true;
  for (int dy = 0; dy < kDotRows; ++dy) {
    const int64_t rowDots = static_cast<int64_t>(rows) * kDotRows;
    const int y0 = static_cast<int>((static_cast<int64_t>(row) * kDotRows + dy) * height / rowDots);
    const int y1 = std::max(
        y0 + 1,
        static_cast<int>((static_cast<int64_t>(row) * kDotRows + dy + 1) * height / rowDots));
    for (int dx = 0; dx < kDotColumns; ++dx) {
      const int64_t columnDots = static_cast<int64_t>(columns) * kDotColumns;
      const int x0 =
          static_cast<int>((static_cast<int64_t>(column) * kDotColumns + dx) * width / columnDots);
      const int x1 =
          std::max(x0 + 1, static_cast<int>((static_cast<int64_t>(column) * kDotColumns + dx + 1) *
                                            width / columnDots));
      uint32_t colour = background;
      for (int y = y0; y < y1 && y < height && colour == background; ++y) {
        const uint32_t* line = picture.pixels.data() + static_cast<size_t>(y) * width;
        for (int x = x0; x < x1 && x < width; ++x)
          if (line[x] != background) {
            colour = line[x];
            break;
          }
      }
      dots[dy][dx] = colour;
      if (colour != dots[0][0]) uniform = false;
    }
  }
  constexpr int kDotWidth = kCellPixels / kDotColumns, kDotHeight = kCellPixels / kDotRows;
  for (int y = 0; y < kCellPixels; ++y)
    for (int x = 0; x < kCellPixels; ++x)
      block[y * stride + x] = dots[y / kDotHeight][x / kDotWidth];
  return uniform;
}

}  // namespace

uint32_t terminalColour(ColourDepth depth, uint32_t argb) {
  const Rgb rgb = rgbOf(argb);
  switch (depth) {
    case ColourDepth::kDirect:
      return argb & 0xFFFFFFu;
    case ColourDepth::kPalette256:
      return static_cast<uint32_t>(terminal_layout::nearestXterm256(rgb));
    case ColourDepth::kSixteen:
      return static_cast<uint32_t>(terminal_layout::nearestAnsi16(rgb));
    case ColourDepth::kEight:
      return static_cast<uint32_t>(terminal_layout::nearestAnsi16(rgb) & 7);
    case ColourDepth::kNone:
      break;
  }
  return 0;
}

PictureEncoder::PictureEncoder(ColourDepth depth)
    : depth_(depth), symbolMap_(chafa_symbol_map_new()) {
  chafa_symbol_map_add_by_tags(
      symbolMap_, static_cast<ChafaSymbolTags>(CHAFA_SYMBOL_TAG_BRAILLE | CHAFA_SYMBOL_TAG_SPACE));
}

PictureEncoder::~PictureEncoder() {
  chafa_symbol_map_unref(symbolMap_);
}

void PictureEncoder::symbols(const RgbImage& picture, uint32_t background, int columns, int rows,
                             std::vector<SymbolCell>& out) {
  out.assign(static_cast<size_t>(std::max(columns, 0)) * std::max(rows, 0), SymbolCell{});
  if (out.empty() || picture.width <= 0 || picture.height <= 0) return;
  mixedCells_.clear();
  uint32_t block[kCellPixels * kCellPixels];
  // The mixed cells go into a strip; libchafa sees only them, at its own
  // cell size, so it neither scales nor spends time on empty cells.
  strip_.clear();
  uint32_t blankArgb = background;
  uint32_t blankColour = terminalColour(depth_, background);
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const int index = row * columns + column;
      if (sampleCell(picture, background, column, row, columns, rows, block, kCellPixels)) {
        // Blank cells come in long stretches of one colour.
        if (block[0] != blankArgb) {
          blankArgb = block[0];
          blankColour = terminalColour(depth_, blankArgb);
        }
        out[index] = {U' ', blankColour, blankColour};
        continue;
      }
      const int n = static_cast<int>(mixedCells_.size());
      mixedCells_.push_back(index);
      const int stripRow = n / kStripColumns, stripColumn = n % kStripColumns;
      const size_t stripWidth = kStripColumns * kCellPixels;
      strip_.resize(static_cast<size_t>(stripRow + 1) * kCellPixels * stripWidth, background);
      for (int y = 0; y < kCellPixels; ++y)
        std::copy(block + y * kCellPixels, block + (y + 1) * kCellPixels,
                  strip_.begin() + (static_cast<size_t>(stripRow) * kCellPixels + y) * stripWidth +
                      stripColumn * kCellPixels);
    }
  }
  if (mixedCells_.empty()) return;

  const int stripRows =
      static_cast<int>(strip_.size() / (kStripColumns * kCellPixels * kCellPixels));
  CanvasConfig config;
  chafa_canvas_config_set_geometry(config.config, kStripColumns, stripRows);
  chafa_canvas_config_set_canvas_mode(config.config, canvasMode(depth_));
  chafa_canvas_config_set_symbol_map(config.config, symbolMap_);
  chafa_canvas_config_set_work_factor(config.config, 0.3f);
  chafa_canvas_config_set_preprocessing_enabled(config.config, FALSE);
  chafa_canvas_config_set_dither_mode(config.config, CHAFA_DITHER_MODE_NONE);
  Canvas canvas(config);
  chafa_canvas_draw_all_pixels(
      canvas.canvas, CHAFA_PIXEL_BGRA8_UNASSOCIATED, reinterpret_cast<const guint8*>(strip_.data()),
      kStripColumns * kCellPixels, stripRows * kCellPixels, kStripColumns * kCellPixels * 4);
  const bool direct = depth_ == ColourDepth::kDirect;
  for (size_t n = 0; n < mixedCells_.size(); ++n) {
    const int x = static_cast<int>(n % kStripColumns), y = static_cast<int>(n / kStripColumns);
    SymbolCell& cell = out[mixedCells_[n]];
    cell.symbol = chafa_canvas_get_char_at(canvas.canvas, x, y);
    gint foreground = 0, background = 0;
    if (direct)
      chafa_canvas_get_colors_at(canvas.canvas, x, y, &foreground, &background);
    else
      chafa_canvas_get_raw_colors_at(canvas.canvas, x, y, &foreground, &background);
    cell.foreground = static_cast<uint32_t>(std::max(foreground, 0));
    cell.background = static_cast<uint32_t>(std::max(background, 0));
  }
}

std::string PictureEncoder::pixels(PictureForm form, const RgbImage& picture, int columns, int rows,
                                   int cellWidth, int cellHeight) {
  if (columns <= 0 || rows <= 0 || picture.width <= 0 || picture.height <= 0) return {};
  if (form == PictureForm::kKitty) return kittyImage(picture, columns, rows);
  CanvasConfig config;
  chafa_canvas_config_set_geometry(config.config, columns, rows);
  chafa_canvas_config_set_cell_geometry(config.config, cellWidth, cellHeight);
  chafa_canvas_config_set_pixel_mode(config.config, CHAFA_PIXEL_MODE_SIXELS);
  chafa_canvas_config_set_canvas_mode(config.config, CHAFA_CANVAS_MODE_TRUECOLOR);
  Canvas canvas(config);
  chafa_canvas_draw_all_pixels(canvas.canvas, CHAFA_PIXEL_BGRA8_UNASSOCIATED,
                               reinterpret_cast<const guint8*>(picture.pixels.data()),
                               picture.width, picture.height, picture.width * 4);
  // The fallback description of libchafa knows every image sequence.
  ChafaTermInfo* info = chafa_term_db_get_fallback_info(chafa_term_db_get_default());
  GString* printed = chafa_canvas_print(canvas.canvas, info);
  std::string bytes(printed->str, printed->len);
  g_string_free(printed, TRUE);
  chafa_term_info_unref(info);
  return bytes;
}

std::string kittyImage(const RgbImage& picture, int columns, int rows) {
  // The picture goes as a PNG of its own pixels, which the terminal scales
  // to the cells: a few kilobytes where raw pixels would be megabytes.
  // q=2 keeps the terminal from answering on the program's input.
  const std::string png = encodePng(picture);
  gchar* encoded = g_base64_encode(reinterpret_cast<const guchar*>(png.data()), png.size());
  const std::string_view base64(encoded);
  constexpr size_t kChunk = 4096;
  std::string bytes;
  for (size_t at = 0; at < base64.size() || at == 0; at += kChunk) {
    const bool more = at + kChunk < base64.size();
    bytes += "\x1b_G";
    if (at == 0)
      bytes += "a=T,f=100,q=2,c=" + std::to_string(columns) + ",r=" + std::to_string(rows) + ",";
    bytes += more ? "m=1;" : "m=0;";
    bytes += base64.substr(at, kChunk);
    bytes += "\x1b\\";
  }
  g_free(encoded);
  return bytes;
}

}  // namespace kalmiro::terminal
