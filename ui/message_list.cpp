/*
 * Maps message and error numbers to texts from the message table and shows a text in a framed box
 * that waits for one key, then puts back what the box covered. disperr leads from an error through
 * errorText to msg; wait and ready give the busy text and the ready tune.
 */
#include "ui/message_list.h"

#include "data/messages.h"
#include "platform/text_trim.h"
#include "ui/keyboard.h"
#include "ui/screen.h"

namespace kalmiro {

const std::string& MessageList::text(int n) const {
  return messageText(static_cast<Msg>(n));
}

std::string MessageList::errorText(const Error& error, std::string_view lastFileName) const {
  // The sign is dropped for the lookup only; the fallback text below still prints the number with
  // its sign.
  int n = error.number() < 0 ? -error.number() : error.number();
  // Numbers 1..40 are message numbers themselves; the named error codes below each map to one
  // fixed message.
  if (n >= 1 && n <= 40) return text(n);
  switch (n) {
    case Error::kOverflow:
      return text(17);
    case Error::kMalformedNumber:
      return text(22);
    case Error::kImproperArgument:
      return text(23);
    case Error::kDivisionByZero:
      return text(24);
    case Error::kSingularMatrix:
      return text(25);
    case Error::kDiskFull:
      return text(26);
    case Error::kFileNotFound: {
      const std::string& base = text(28);  // "File not found     "
      // The first five characters keep the word and its blank, and the rest from index 4 keeps the
      // blank before "not found", so a name a.dat gives "File a.dat not found".
      return base.substr(0, 5) + std::string(lastFileName) + base.substr(4);
    }
    case Error::kFileExists:
      return text(29);
    case Error::kWrongFileType:
      return text(30);
    case Error::kFileIo:
      return text(31);
    case Error::kNoGraphics:
      return text(32);
    default:
      break;
  }
  // Any other error shows its own number and its trimmed text.
  return std::to_string(error.number()) + " " + trimmed(error.text());
}

void msg(Screen& screen, Keyboard& keyboard, int row, int column, std::string_view text) {
  size_t w = text.size();
  // The box is two columns wider than the text, one frame column on each side.
  int right = column + static_cast<int>(w) + 1;
  bool graphics = screen.display().graphicsShown();
  // Rows row-1..row+1 are saved before drawing; in graphics the pixels are kept too, since the
  // saved text cannot bring back a picture.
  TextImage under = screen.textkeep(column, right, row - 1, row + 1);
  PixelImage pixels;
  if (graphics) pixels = screen.gridKeep(column, right, row - 1, row + 1);
  char letter = graphics ? 'R' : 'i';
  std::string horizontal;
  for (size_t i = 0; i < w; ++i) horizontal += '\xC4';
  screen.disp(row - 1, column, "\xDA" + horizontal + "\xBF", letter);
  screen.disp(row, column, "\xB3" + std::string(text) + "\xB3", letter);
  screen.disp(row + 1, column, "\xC0" + horizontal + "\xD9", letter);
  // Blocks until one key; the key itself is not used.
  keyboard.readRaw();
  // gridShow places the block by its bottom-left cell, row + 1, while textshow places it by its
  // top-left cell, row - 1.
  if (graphics)
    screen.gridShow(pixels, column, row + 1);
  else
    screen.textshow(under, column, row - 1);
}

void disperr(Screen& screen, Keyboard& keyboard, const MessageList& messages, const Error& error,
             std::string_view lastFileName) {
  if (error.isEsc()) return;
  std::string text = messages.errorText(error, lastFileName);
  // Texts longer than the field are cut, so the box always fits the screen.
  msg(screen, keyboard, 13, 20, centred(text, 40));
}

void wait(Screen& screen, const MessageList& messages, int row) {
  screen.disp(row, 6, messages.text(1), 'R');
}

void ready(Keyboard& keyboard, const FrameState& state) {
  if (!state.soundOff) keyboard.frontend().playTune("t600 o4 b g b");
}

}  // namespace kalmiro
