/*
 * Draws text, clears areas and saves or restores regions the same way on the text screen and on a
 * graphics picture; in graphics each text is also written into gridText so the cells' contents
 * stay known. Colours come from one row of the colour table, picked by adapter type and looked up
 * by attribute letter. Graphics drawing in text-cell units runs through onWindow0, which switches
 * to window 0 and back. The mode switches, text, graphmode and graphik, set the palette, select
 * window 0, clear and draw the title and key bars with setr; free functions handle page cycling
 * and plot layout offsets.
 */
#include "ui/screen.h"

#include <algorithm>
#include <cmath>

#include "data/data_list.h"
#include "data/menu_data.h"
#include "platform/display_mode.h"
#include "platform/keys.h"

namespace kalmiro {

namespace {

// Bounds of the fixed windows 1..6: left, right, bottom, top.
constexpr double kWindowBounds[6][4] = {
    {0, 1, 0.05, 0.95}, {0.4375, 0.975, 0.1, 0.88},
    {0, 1, 0, 1},       {0.0625, 0.4375, 0.1, 0.88},
    {0, 1, 0, 1},       {0, 1, 0, 1},
};

// Attribute letter i selects colours_[i]; index 8 is skipped by farbe and is read only as the bar
// attribute.
constexpr const char* kLetters = "nmhiRGBS?rf";

}  // namespace

// Text of width bytes or more is cut to its first width bytes; shorter text is padded with blanks
// on the side away from the justification.
std::string field(std::string_view text, size_t width, bool right) {
  if (text.size() >= width) return std::string(text.substr(0, width));
  std::string pad(width - text.size(), ' ');
  return right ? pad + std::string(text) : std::string(text) + pad;
}

// Window, world window and colour are saved first and restored afterwards, so a caller's current
// window and pen are unchanged by drawing in cell units.
template <typename Draw>
void Screen::onWindow0(double x1, double x2, double y1, double y2, Draw draw) {
  Graphics& g = display_.graphics();
  int window = g.currentWindow();
  int colour = g.colour();
  g.selectWindow(0);
  WorldWindow world = g.world();
  g.setWorld(x1, x2, y1, y2);
  draw(g);
  g.setWorld(world.x1, world.x2, world.y1, world.y2);
  // The earlier window is selected again only if it is still open; otherwise window 0 stays
  // selected.
  if (g.isOpen(window)) g.selectWindow(window);
  g.setColour(colour);
  display_.touch();
}

Screen::Screen(Display& display, FrameState& state) : display_(display), state_(state) {
  loadColourRow();
}

// The header row has a label and 11 numbers, and each further row a label and 11 colours.
void Screen::loadColourRow() {
  DataList list(colourTableData());
  list.readText();  // header "TYP",1..11
  for (int i = 0; i < 11; ++i) list.readNumber();
  while (!list.atEnd()) {
    std::string label = list.readText();
    // colours_ is overwritten by every row read, so when no label matches it holds the last row.
    for (int& colour : colours_) colour = list.readInt();
    if (label == state_.adapterType) break;
  }
}

int Screen::farbe(char letter) const {
  if (letter == 'W') return 0;
  for (int i = 0; i < 11; ++i)
    if (i != 8 && kLetters[i] == letter) return colours_[i];
  return colours_[0];
}

// Rows may be fractional; a negative row stands for a row centred vertically in graphics.
void Screen::dsp(double row, int column, std::string_view text, int colour) {
  if (!graphicsShown()) {
    // The text screen has no half rows: a negative row (centred in graphics)
    // loses its sign and names its row.
    int textRow = std::abs(static_cast<int>(row));
    display_.text().write(textRow, column, text, static_cast<uint8_t>(colour));
    return;
  }
  Graphics& g = display_.graphics();
  g.setColour(colour);
  g.text(column, std::abs(row), text, HJust::Left, row < 0 ? VJust::Centre : VJust::Bottom);
  // The grid record rounds the row: -3.5 becomes 4, while the text screen would truncate it to 3.
  display_.gridText().write(static_cast<int>(std::lround(std::abs(row))), column, text,
                            static_cast<uint8_t>(colour));
  display_.touch();
}

void Screen::disp(double row, int column, std::string_view text, char letter) {
  if (!graphicsShown()) {
    dsp(row, column, text, farbe(letter));
    return;
  }
  // The world of columns 1..81 and rows 25..0 lets dsp give positions in text cells whichever
  // window is selected.
  onWindow0(1, 81, 25, 0, [&](Graphics&) { dsp(row, column, text, farbe(letter)); });
}

// Advances row by step after showing the line, so repeated calls lay out lines one below another.
void Screen::disp1(double& row, int column, std::string_view text, char letter, double step) {
  disp(row, column, text, letter);
  row += step;
}

void Screen::egamix() {
  // The adapter type MONO keeps its palette unchanged.
  if (state_.adapterType == "MONO") return;
  Palette& p = display_.palette();
  p.set(0, 2 / 3.0, 2 / 3.0, 2 / 3.0);
  p.set(6, 2 / 3.0, 2 / 3.0, 1 / 3.0);
  p.set(7, 0, 0, 0);
  // The low four bits of the 'r' colour are its palette index.
  p.set(farbe('r') & 15, 0, 0, 1 / 3.0);
  p.set(9, 2 / 3.0, 0, 0);
  p.set(11, 0, 1 / 3.0, 0);
  p.set(13, 0, 0, 2 / 3.0);
  p.set(15, 0, 0, 0);
  display_.touch();
}

// Unlike egamix, this applies to every adapter type, MONO included.
void Screen::resetmix() {
  Palette& p = display_.palette();
  p.set(0, 0, 0, 0);
  p.set(6, 2 / 3.0, 2 / 3.0, 0);
  p.set(farbe('r') & 15, 0, 2 / 3.0, 0);
  p.set(9, 0, 0, 1);
  p.set(11, 0, 1, 1);
  p.set(13, 1, 0, 1);
  p.set(15, 1, 1, 1);
  display_.touch();
}

void Screen::setscr(int window) {
  // Any number outside 1..6 selects window 0.
  window_ = (window >= 1 && window <= 6) ? window : 0;
  Graphics& g = display_.graphics();
  // A window that is not open is not selected, yet window_ still records the number.
  if (g.isOpen(window_)) g.selectWindow(window_);
  if (!graphicsShown()) {
    g.setColour(farbe('n'));
    g.setBackground(0);
  }
}

// Graphics clears window 0 and the grid text; the text screen is filled in the 'n' colour.
void Screen::cls() {
  if (graphicsShown()) {
    Graphics& g = display_.graphics();
    g.selectWindow(0);
    g.clearWindow();
    display_.gridText().clear(0);
    display_.touch();
  } else {
    display_.text().clear(static_cast<uint8_t>(farbe('n')));
  }
  // cls selected window 0, so the window recorded in window_ is selected again.
  setscr(window_);
}

void Screen::clearWindow() {
  Graphics& g = display_.graphics();
  g.clearWindow();
  if (!graphicsShown()) return;
  const ScreenRect rect = g.screenRect();
  const double cw = g.cellWidth(), ch = g.cellHeight();
  // A zero cell size would make the division below meaningless, so nothing more is cleared.
  if (!(cw > 0 && ch > 0)) return;
  // Cell n (from 1) has its centre at (n - 0.5) cells.
  const int firstColumn = static_cast<int>(std::ceil(rect.x / cw + 0.5));
  // With cells 8 pixels wide and a window from x = 16 over 32 pixels, columns 3..6 are cleared,
  // whose centres at 20..44 pixels lie inside it.
  const int lastColumn = static_cast<int>(std::floor((rect.x + rect.width) / cw + 0.5));
  const int firstRow = static_cast<int>(std::ceil(rect.y / ch + 0.5));
  const int lastRow = static_cast<int>(std::floor((rect.y + rect.height) / ch + 0.5));
  if (lastColumn < firstColumn) return;
  const std::string blanks(lastColumn - firstColumn + 1, ' ');
  for (int row = firstRow; row <= lastRow; ++row)
    display_.gridText().write(row, firstColumn, blanks, 0);
}

void Screen::clr(int firstRow, int lastRow, int firstColumn, int lastColumn) {
  if (lastColumn < firstColumn) return;
  std::string blanks(lastColumn - firstColumn + 1, ' ');
  for (int row = firstRow; row <= lastRow; ++row) {
    // The check is made for each row because the text and graphics paths differ.
    if (graphicsShown()) {
      // Blanks plot nothing on a picture: erase the cells' pixels instead.
      onWindow0(1, 81, 25, 0,
                [&](Graphics& g) { g.clearRect(firstColumn, row - 1, lastColumn + 1, row); });
      display_.gridText().write(row, firstColumn, blanks, 0);
    } else {
      disp(row, firstColumn, blanks, 'n');
    }
  }
}

void Screen::textMode() {
  display_.setMode(display_mode::kText);
  state_.screenMode = display_mode::kText;
  egamix();
}

// Unlike textMode, the mode is set only when graphics is showing; the palette, window 0, the clear
// and the bars follow in either case.
void Screen::text(int kind) {
  if (graphicsShown()) {
    display_.setMode(display_mode::kText);
    state_.screenMode = display_mode::kText;
  }
  egamix();
  setscr(0);
  cls();
  setr(kind);
}

void Screen::graphmode() {
  display_.setMode(state_.graphicsMode);
  state_.screenMode = state_.graphicsMode;
  // The grid text is emptied because texts kept for the earlier screen no longer match the new
  // picture.
  display_.gridText().clear(0);
  egamix();
  setscr(0);
}

void Screen::graphik() {
  graphmode();
  cls();
  setr(screen_kind::kMoveOn);
}

std::array<std::string, 2> Screen::barLines(int kind) const {
  DataList keyBars(keyBarData());
  std::string keyText;
  // Texts are read in order from kMenuKey, so kind 2 reads four texts and keeps the last one read.
  for (int k = screen_kind::kMenuKey;
       k <= std::clamp(kind, screen_kind::kMenuKey, screen_kind::kList); ++k)
    keyText = keyBars.readText();
  // A kind out of range still reads a text through the clamp, so it is cleared here.
  if (kind < screen_kind::kMenuKey || kind > screen_kind::kList) keyText.clear();
  auto twoFields = [](std::string_view left, std::string_view right) {
    // 5 + 54 + 1 + 15 + 5 gives 80 columns.
    return std::string(5, ' ') + field(left, 54) + " " + field(right, 15, true) +
           std::string(5, ' ');
  };
  std::string right = kind == screen_kind::kEditor ? "E D I T O R"
                      : kind == screen_kind::kHelp ? "H E L P"
                      : kind == screen_kind::kList ? "L I S T"
                                                   : "F1/F2 = Help";
  std::string item = state_.menu.text(state_.curSection, state_.curItem);
  std::string top = twoFields(state_.programName + " : " + item, right);
  // Editor, help and list screens show only the centred key text on the bottom bar.
  std::string bottom = (kind >= screen_kind::kEditor && kind <= screen_kind::kList)
                           ? centred(keyText, 80)
                           : twoFields(keyText, "ESC = Menu");
  return {top, bottom};
}

void Screen::setr(int kind) {
  auto lines = barLines(kind);
  auto attr = static_cast<uint8_t>(barAttribute());
  if (!graphicsShown()) {
    display_.text().write(1, 1, lines[0], attr);
    display_.text().write(25, 1, lines[1], attr);
    return;
  }
  // This world of columns 0..80 and rows 25..0 puts the top bar at rows 0..1 and the bottom bar at
  // rows 24..25.
  onWindow0(0, 80, 25, 0, [&](Graphics& g) {
    // A box of colour 1 over the top row, combined by exclusive-or over the
    // bar text, gives the bar its background.
    g.clearRect(0, 0, 80, 1);
    g.setColour(1);
    g.fillRect(0, 0, 80, 1);
    PixelImage box = g.keep(0, 1, 80, 0);
    g.setColour(farbe('S'));
    const double strips[2][2] = {{0, 1}, {24, 25}};
    for (int i = 0; i < 2; ++i) {
      g.clearRect(0, strips[i][0], 80, strips[i][1]);
      g.text(0, strips[i][1], lines[i], HJust::Left, VJust::Bottom);
      g.show(box, 0, strips[i][1], Combine::Xor);
      // The text is also recorded in the grid at row 1 or row 25, so the bars count as cell text.
      display_.gridText().write(i == 0 ? 1 : 25, 1, lines[i], attr);
    }
  });
}

void Screen::bakr(BarImage& top, BarImage& bottom) {
  if (!graphicsShown()) {
    top = BarImage{textkeep(1, 80, 1, 1), {}, false};
    bottom = BarImage{textkeep(1, 80, 25, 25), {}, false};
    return;
  }
  int w = state_.hPixels;
  int v = state_.vPixels;
  int h = state_.lineHeight;
  // The world here is in pixels: the top strip is the lineHeight rows below vPixels, the bottom
  // strip the lineHeight rows above 1.
  onWindow0(1, w, 1, v, [&](Graphics& g) {
    top = BarImage{{}, g.keep(1, v - h, w, v), true};
    bottom = BarImage{{}, g.keep(1, 1, w, h), true};
    // Only plot layout 0 clears both strips after saving them.
    if (state_.plotLayout == 0) {
      g.clearRect(1, v - h, w, v);
      g.clearRect(1, 1, w, h);
    }
  });
}

void Screen::rstr(const BarImage& top, const BarImage& bottom) {
  if (!top.graphics) {
    textshow(top.text, 1, 1);
    textshow(bottom.text, 1, 25);
    return;
  }
  // A pixel image is not drawn while the text screen is shown.
  if (!graphicsShown()) return;
  int v = state_.vPixels;
  onWindow0(1, state_.hPixels, 1, v, [&](Graphics& g) {
    g.show(top.pixels, 1, v - state_.lineHeight, Combine::Copy);
    g.show(bottom.pixels, 1, 1, Combine::Copy);
  });
}

PixelImage Screen::gridKeep(int firstColumn, int lastColumn, int firstRow, int lastRow) {
  PixelImage image;
  onWindow0(1, 81, 25, 0, [&](Graphics& g) {
    // The block runs from the right edge of the last column and the bottom of the last row up to
    // the top of the first row, the corner that gridShow takes back.
    image = g.keep(firstColumn, lastRow, lastColumn + 1, firstRow - 1);
  });
  return image;
}

void Screen::gridShow(const PixelImage& image, int column, int row) {
  onWindow0(1, 81, 25, 0, [&](Graphics& g) { g.show(image, column, row, Combine::Copy); });
}

TextImage Screen::textkeep(int firstColumn, int lastColumn, int firstRow, int lastRow) const {
  return display_.text().save(firstColumn, lastColumn, firstRow, lastRow);
}

void Screen::textshow(const TextImage& image, int column, int row) {
  display_.text().restore(image, column, row);
}

void Screen::openWindowIn(int n, double left, double right, double bottom, double top,
                          char colour) {
  Graphics& g = display_.graphics();
  // Closing first lets window n take new bounds even if it is already open.
  g.closeWindow(n);
  g.openWindow(n, left, right, bottom, top);
  g.selectWindow(n);
  window_ = n;
  egamix();
  g.setColour(farbe(colour));
}

void Screen::opencanvas(double left, double right, double bottom, double top) {
  openWindowIn(5, left, right, bottom, top, 'G');
}

void Screen::gotocanvas() {
  display_.graphics().selectWindow(5);
  window_ = 5;
}

void Screen::openuserwindow(double left, double right, double bottom, double top) {
  openWindowIn(6, left, right, bottom, top, 'S');
}

void Screen::gotouserwindow() {
  Graphics& g = display_.graphics();
  g.selectWindow(6);
  window_ = 6;
  egamix();
  g.setColour(farbe('B'));
}

// Unlike openWindowIn, neither the palette nor the colour is set.
void Screen::openwindow3(double left, double right, double bottom, double top) {
  Graphics& g = display_.graphics();
  g.closeWindow(3);
  g.openWindow(3, left, right, bottom, top);
  g.selectWindow(3);
  window_ = 3;
}

Screen::CharSize Screen::charsize() const {
  const Graphics& g = display_.graphics();
  PixelSize pixels = g.pixelSize();
  TextSize text = g.textSize();
  CharSize size{};
  size.pixelWidth = pixels.width;
  size.pixelHeight = pixels.height;
  size.rows = text.rows;
  size.columns = text.columns;
  // A zero count of rows or columns gives a cell size of 0.
  size.cellWidth = text.columns > 0 ? pixels.width / text.columns : 0;
  size.cellHeight = text.rows > 0 ? pixels.height / text.rows : 0;
  return size;
}

void Screen::xcga(bool sideLines) {
  if (state_.screenMode != display_mode::kHires) return;
  int w = state_.hPixels;
  int h = state_.vPixels;
  onWindow0(1, w, 1, h, [&](Graphics& g) {
    // The whole screen shown again one pixel to the right and combined with Or also lights each
    // lit pixel's right neighbour.
    PixelImage whole = g.keep(1, 1, w, h);
    g.show(whole, 2, 1, Combine::Or);
    if (sideLines) {
      g.line(1, 1, 1, h);
      g.line(w, 1, w, h);
    }
  });
}

void Screen::openFixedWindows() {
  Graphics& g = display_.graphics();
  for (int n = 1; n <= 6; ++n) {
    const double* b = kWindowBounds[n - 1];
    g.openWindow(n, b[0], b[1], b[2], b[3]);
  }
  g.selectWindow(0);
  PixelSize size = g.screenSize();
  state_.hPixels = size.width;
  state_.vPixels = size.height;
  // The bar strip height: 200 pixels give 200 / 25 + 0.9 = 8.9, cut to 8, plus 1, so 9.
  state_.lineHeight = static_cast<int>(state_.vPixels / 25.0 + 0.9) + 1;
}

int weiter(int page, int count, int lastKey) {
  page += lastKey == keys::kPgUp ? -1 : 1;
  // Page 1 with PgUp gives 0, which wraps to count; count + 1 wraps to 1.
  if (page < 1) page = count;
  if (page > count) page = 1;
  return page;
}

void pageCycle(int count, const std::function<int(int page)>& show) {
  int page = 1;
  for (;;) {
    const int key = show(page);
    // show is called again for each page; the loop has no exit, so only an exception ends it.
    page = key == kFirstPage ? 1 : weiter(page, count, key);
  }
}

void quadrant(int layout, int& a, int& b) {
  // Layout 0 gives a = 4 and b = 6, 1 gives 2 and 6, 2 gives 2 and 46, 3 gives 14 and 6, 4 gives
  // 14 and 46; any layout above 4 gives 14 and 6.
  a = 2;
  b = 6;
  if (layout == 0) a = 4;
  if (layout > 2) a = 14;
  if (layout == 2 || layout == 4) b = 46;
}

}  // namespace kalmiro
