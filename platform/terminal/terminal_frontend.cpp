#include "platform/terminal/terminal_frontend.h"

#define NCURSES_WIDECHAR 1
#include <chafa.h>
#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/clock.h"
#include "platform/code_page.h"
#include "platform/keys.h"
#include "platform/terminal/terminal_check.h"
#include "platform/terminal/terminal_picture.h"
#include "platform/terminal_keys.h"
#include "platform/terminal_layout.h"

extern char** environ;

namespace kalmiro {

namespace {

using Clock = std::chrono::steady_clock;
using terminal::ColourDepth;
using terminal::PictureForm;
using terminal::SymbolCell;
namespace layout = terminal_layout;

constexpr int kInput = STDIN_FILENO;
constexpr int kOutput = STDOUT_FILENO;

// Keys the frontend teaches ncurses get codes from here on.
constexpr int kDefinedKeyBase = 0x2000;
// How long ESC waits for the rest of a sequence, unless ESCDELAY says.
constexpr int kEscapeDelayMs = 100;
// How long the start-up waits for the terminal's answer to its query.
constexpr int kQueryTimeoutMs = 300;
// The kitty graphics sequence that removes every image shown.
constexpr std::string_view kKittyDeleteImages = "\x1b_Ga=d\x1b\\";

// What a signal handler needs to give the terminal back: the modes found at
// start and the bytes that undo ours. A signal handler can reach nothing
// else, so this one object is global; it is filled before the handlers are
// installed and only read by them.
struct TerminalRestore {
  termios modes{};
  char bytes[512] = {};
  size_t length = 0;
};
TerminalRestore restoreState;

constexpr int kRestoredSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGABRT};

void restoreAndRaise(int signalNumber) {
  ssize_t written = write(kOutput, restoreState.bytes, restoreState.length);
  (void)written;
  tcsetattr(kInput, TCSADRAIN, &restoreState.modes);
  signal(signalNumber, SIG_DFL);
  raise(signalNumber);
}

void appendRestoreBytes(const char* capability) {
  const char* text = tigetstr(capability);
  if (text == nullptr || text == reinterpret_cast<char*>(-1)) return;
  const size_t length = std::strlen(text);
  if (restoreState.length + length > sizeof restoreState.bytes) return;
  std::memcpy(restoreState.bytes + restoreState.length, text, length);
  restoreState.length += length;
}

// Makes wide characters reach the terminal as UTF-8 when the locale says
// nothing else: a server reached over SSH often runs in the C locale while
// the terminal at the other end speaks UTF-8.
void useUtf8Locale() {
  std::setlocale(LC_CTYPE, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

bool isBlankSymbol(char32_t symbol) {
  return symbol == U' ' || symbol == 0x2800 || symbol == 0;
}

// Asks the terminal for its primary device attributes; a terminal that
// shows sixel graphics lists attribute 4. Runs before ncurses takes the
// terminal, in raw mode, and gives up after kQueryTimeoutMs.
bool terminalAnswersSixel() {
  termios saved{};
  if (tcgetattr(kInput, &saved) != 0) return false;
  termios raw = saved;
  cfmakeraw(&raw);
  raw.c_cc[VMIN] = 0;
  raw.c_cc[VTIME] = 0;
  if (tcsetattr(kInput, TCSANOW, &raw) != 0) return false;
  static constexpr char kQuery[] = "\x1b[c";
  bool sixel = false;
  if (write(kOutput, kQuery, sizeof kQuery - 1) == static_cast<ssize_t>(sizeof kQuery - 1)) {
    std::string answer;
    const auto deadline = Clock::now() + std::chrono::milliseconds(kQueryTimeoutMs);
    while (answer.find('c') == std::string::npos && answer.size() < 256) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left <= 0) break;
      pollfd fd{kInput, POLLIN, 0};
      if (poll(&fd, 1, static_cast<int>(left)) <= 0) break;
      char buffer[64];
      const ssize_t n = read(kInput, buffer, sizeof buffer);
      if (n <= 0) break;
      answer.append(buffer, static_cast<size_t>(n));
    }
    const size_t start = answer.find("\x1b[?");
    const size_t end = answer.find('c', start == std::string::npos ? 0 : start);
    if (start != std::string::npos && end != std::string::npos) {
      const std::string parameters = ";" + answer.substr(start + 3, end - start - 3) + ";";
      sixel = parameters.find(";4;") != std::string::npos;
    }
  }
  tcsetattr(kInput, TCSANOW, &saved);
  return sixel;
}

PictureForm chooseForm(TerminalGraphics graphics) {
  switch (graphics) {
    case TerminalGraphics::kSymbols:
      return PictureForm::kSymbols;
    case TerminalGraphics::kSixel:
      return PictureForm::kSixel;
    case TerminalGraphics::kKitty:
      return PictureForm::kKitty;
    case TerminalGraphics::kAuto:
      break;
  }
  // libchafa knows the terminals that announce themselves in the environment
  // (kitty, WezTerm, ...); the others are asked.
  ChafaTermInfo* info = chafa_term_db_detect(chafa_term_db_get_default(), environ);
  const bool kitty = info != nullptr &&
                     chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_BEGIN_KITTY_IMMEDIATE_IMAGE_V1);
  if (info != nullptr) chafa_term_info_unref(info);
  if (kitty) return PictureForm::kKitty;
  return terminalAnswersSixel() ? PictureForm::kSixel : PictureForm::kSymbols;
}

ColourDepth colourDepth() {
  if (!has_colors() || start_color() != OK) return ColourDepth::kNone;
  if (tigetflag("RGB") > 0 || COLORS >= 0x1000000) return ColourDepth::kDirect;
  if (COLORS >= 256) return ColourDepth::kPalette256;
  if (COLORS >= 16) return ColourDepth::kSixteen;
  if (COLORS >= 8) return ColourDepth::kEight;
  return ColourDepth::kNone;
}

class TerminalFrontend : public Frontend {
 public:
  TerminalFrontend(Display& display, TerminalGraphics graphics)
      : display_(display),
        terminalName_(std::getenv("TERM") != nullptr ? std::getenv("TERM") : "") {
    if (!isatty(kInput) || !isatty(kOutput))
      throw UnusableTerminal("standard input and output are not a terminal");
    const std::string problem = terminal::terminalProblem(terminalName_.c_str());
    if (!problem.empty()) throw UnusableTerminal(problem);
    useUtf8Locale();
    tcgetattr(kInput, &restoreState.modes);
    struct sigaction suspend {};
    sigaction(SIGTSTP, nullptr, &suspend);
    jobControl_ = suspend.sa_handler != SIG_IGN;
    form_ = chooseForm(graphics);

    screen_ = newterm(terminalName_.c_str(), stdout, stdin);
    if (screen_ == nullptr) throw UnusableTerminal("TERM=" + terminalName_ + " cannot be opened");
    set_term(screen_);
    raw();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    if (std::getenv("ESCDELAY") == nullptr) set_escdelay(kEscapeDelayMs);
    depth_ = colourDepth();
    encoder_ = std::make_unique<terminal::PictureEncoder>(depth_);
    defineModifiedKeys();
    curs_set(0);
    installRestore();
  }

  ~TerminalFrontend() override {
    forgetImage();
    endwin();
    delscreen(screen_);
    tcsetattr(kInput, TCSADRAIN, &restoreState.modes);
    for (int signalNumber : kRestoredSignals) signal(signalNumber, SIG_DFL);
  }

  KeyEvent waitKey() override {
    show(true);
    while (queue_.empty()) readInput(true);
    KeyEvent key = queue_.front();
    queue_.pop_front();
    shift_ = key.shift;
    return key;
  }

  bool keyWaiting() override {
    const auto now = Clock::now();
    if (now - lastPoll_ >= std::chrono::milliseconds(5)) {
      lastPoll_ = now;
      for (int i = 0; i < 64 && readInput(false); ++i) {
      }
    }
    if (now - lastPresent_ > std::chrono::milliseconds(100)) present();
    return !queue_.empty();
  }

  bool shiftHeld() const override { return shift_; }

  void present() override { show(false); }

  double timeOfDay() override { return localTimeOfDay(); }

  void playTune(std::string_view) override { beep(); }

  std::string_view keyboardNote() const override {
    return "In a terminal, Ctrl ] and a key type the keys it lacks: F2 lists them.";
  }

 private:
  struct PresentedState {
    uint64_t version = ~uint64_t{0};
    int columns = 0;
    int rows = 0;
    bool graphics = false;
    bool cursorVisible = false;
    int cursorRow = 0;
    int cursorColumn = 0;
    bool operator==(const PresentedState&) const = default;
  };

  // Brings the terminal up to date with the display. Sixel and kitty
  // pictures are sent only when the program waits for a key: while it draws,
  // each would be a whole picture of its own.
  void show(bool waiting) {
    lastPresent_ = Clock::now();
    if (!layout::fits(COLS, LINES)) {
      showSizeRequest();
      return;
    }
    const TextScreen& text = display_.text();
    const PresentedState state{display_.version(),
                               COLS,
                               LINES,
                               display_.graphicsShown(),
                               text.cursorVisible(),
                               text.cursorRow(),
                               text.cursorColumn()};
    if (state == presented_ && !redrawAll_) {
      if (waiting && imagePending_) drawPicture(false, true);
      return;
    }
    const bool layoutChanged = state.columns != presented_.columns ||
                               state.rows != presented_.rows ||
                               state.graphics != presented_.graphics || sizeRequestShown_;
    if (layoutChanged || redrawAll_) {
      forgetImage();
      werase(stdscr);
      if (redrawAll_) clearok(curscr, TRUE);
    }
    redrawAll_ = false;
    sizeRequestShown_ = false;
    const bool pictureChanged = state.version != presented_.version || layoutChanged;
    presented_ = state;
    if (state.graphics)
      drawPicture(pictureChanged, waiting);
    else
      drawText();
  }

  void installRestore() {
    appendRestoreBytes("sgr0");
    appendRestoreBytes("cnorm");
    appendRestoreBytes("rmkx");
    appendRestoreBytes("rmcup");
    struct sigaction action {};
    action.sa_handler = restoreAndRaise;
    sigemptyset(&action.sa_mask);
    for (int signalNumber : kRestoredSignals) sigaction(signalNumber, &action, nullptr);
  }

  void defineModifiedKeys() {
    for (const auto& sequence : terminal_keys::modifiedKeySequences(terminalName_)) {
      const int code = kDefinedKeyBase + sequence.key.code;
      definedKeys_[code] = sequence.key;
      define_key(sequence.bytes.c_str(), code);
    }
  }

  // --- keys ---

  // Reads one input unit and serves it; false when none was waiting (only
  // without `block`). A blocking read that fails because the terminal is
  // gone ends the program.
  bool readInput(bool block) {
    wtimeout(stdscr, block ? -1 : 0);
    wint_t ch = 0;
    const int kind = wget_wch(stdscr, &ch);
    if (kind == ERR) {
      if (block) checkTerminalAlive();
      return false;
    }
    if (kind == KEY_CODE_YES)
      handleKeyCode(static_cast<int>(ch));
    else
      handleCharacter(ch);
    return true;
  }

  void checkTerminalAlive() {
    pollfd fd{kInput, POLLIN, 0};
    if (poll(&fd, 1, 0) > 0 && (fd.revents & (POLLHUP | POLLERR | POLLNVAL))) throw ScriptEnded{};
    if (errno != EINTR && !isatty(kInput)) throw ScriptEnded{};
  }

  void handleKeyCode(int code) {
    if (code == KEY_RESIZE) {
      redrawAll_ = true;
      present();
      return;
    }
    if (auto defined = definedKeys_.find(code); defined != definedKeys_.end()) {
      deliver(defined->second);
      return;
    }
    deliver({decodeKeyCode(code)});
  }

  static int decodeKeyCode(int code) {
    if (code >= KEY_F(1) && code <= KEY_F(10)) return keys::kF1 + code - KEY_F(1);
    switch (code) {
      case KEY_UP:
        return keys::kUp;
      case KEY_DOWN:
        return keys::kDown;
      case KEY_LEFT:
        return keys::kLeft;
      case KEY_RIGHT:
        return keys::kRight;
      case KEY_HOME:
      case KEY_A1:
        return keys::kHome;
      case KEY_END:
      case KEY_C1:
        return keys::kEnd;
      case KEY_PPAGE:
      case KEY_A3:
        return keys::kPgUp;
      case KEY_NPAGE:
      case KEY_C3:
        return keys::kPgDn;
      case KEY_IC:
        return keys::kInsert;
      case KEY_DC:
        return keys::kDelete;
      case KEY_BTAB:
        return keys::kShiftTab;
      case KEY_BACKSPACE:
        return keys::kBackspace;
      case KEY_ENTER:
        return keys::kEnter;
      default:
        return 0;
    }
  }

  static int decodeCharacter(wint_t ch) {
    if (ch == 127) return keys::kBackspace;
    if (ch < 128) return static_cast<int>(ch);
    return unicodeToCp437(static_cast<char32_t>(ch));
  }

  void handleCharacter(wint_t ch) {
    if (ch == keys::kEsc) {
      handleEscape();
      return;
    }
    if (ch == keys::ctrl('z')) {
      suspend();
      return;
    }
    const int code = decodeCharacter(ch);
    deliver({code, code >= 'A' && code <= 'Z'});
  }

  // ESC alone is the ESC key; ESC and a key at once are Alt with that key.
  // An escape sequence ncurses does not know is read to its end and dropped.
  void handleEscape() {
    wtimeout(stdscr, 0);
    wint_t next = 0;
    const int kind = wget_wch(stdscr, &next);
    if (kind == ERR) {
      deliver({keys::kEsc});
      return;
    }
    if (kind != KEY_CODE_YES && next == keys::kEsc) {
      deliver({keys::kEsc});
      unget_wch(next);
      return;
    }
    if (kind != KEY_CODE_YES && (next == '[' || next == 'O')) {
      skipSequence(static_cast<int>(next));
      return;
    }
    if (kind != KEY_CODE_YES &&
        (next == '_' || next == 'P' || next == ']' || next == 'X' || next == '^')) {
      skipStringSequence();
      return;
    }
    int code = 0;
    if (kind == KEY_CODE_YES) {
      if (next == KEY_RESIZE) {
        deliver({keys::kEsc});
        handleKeyCode(KEY_RESIZE);
        return;
      }
      auto defined = definedKeys_.find(static_cast<int>(next));
      code = defined != definedKeys_.end() ? defined->second.code
                                           : decodeKeyCode(static_cast<int>(next));
    } else {
      code = decodeCharacter(next);
    }
    const auto alt = terminal_keys::altKey(code);
    if (!alt) {
      deliver({keys::kEsc});
      deliver({code});
    } else {
      deliver(*alt);
    }
  }

  // Reads the rest of a control sequence (CSI parameters up to the final
  // byte, or the one character after SS3) that arrived with it.
  void skipSequence(int introducer) {
    wtimeout(stdscr, 0);
    for (int i = 0; i < 64; ++i) {
      wint_t ch = 0;
      const int kind = wget_wch(stdscr, &ch);
      if (kind == ERR || kind == KEY_CODE_YES) return;
      if (introducer == 'O' || (ch >= 0x40 && ch <= 0x7E)) return;
    }
  }

  // Reads a terminal's string answer (an application command, device
  // control or operating system command) up to its terminator, ESC \\ or BEL.
  void skipStringSequence() {
    wtimeout(stdscr, 0);
    bool escape = false;
    for (int i = 0; i < 4096; ++i) {
      wint_t ch = 0;
      const int kind = wget_wch(stdscr, &ch);
      if (kind == ERR) return;
      if (kind == KEY_CODE_YES) continue;
      if (ch == 7 || (escape && ch == '\\')) return;
      escape = ch == keys::kEsc;
    }
  }

  void deliver(KeyEvent key) {
    if (key.code == 0) return;
    if (!prefix_.active() && key.code != terminal_keys::kPrefix) {
      queue_.push_back(key);
      return;
    }
    const KeyEvent alternative = prefix_.take(key.code);
    if (alternative.code != 0) queue_.push_back(alternative);
  }

  // Ctrl+Z: gives the terminal back and stops, as a shell's job control
  // expects; `fg` continues here and the screen is drawn anew.
  void suspend() {
    if (!jobControl_) return;
    forgetImage();
    endwin();
    struct sigaction stop {
    }, previous{};
    stop.sa_handler = SIG_DFL;
    sigemptyset(&stop.sa_mask);
    sigaction(SIGTSTP, &stop, &previous);
    raise(SIGTSTP);
    sigaction(SIGTSTP, &previous, nullptr);
    redrawAll_ = true;
    present();
  }

  // --- drawing ---

  void showSizeRequest() {
    if (sizeRequestShown_ && presented_.columns == COLS && presented_.rows == LINES) return;
    forgetImage();
    sizeRequestShown_ = true;
    presented_.columns = COLS;
    presented_.rows = LINES;
    const std::string request = "Please enlarge the terminal to 80 x 25 characters (now " +
                                std::to_string(COLS) + " x " + std::to_string(LINES) + ").";
    werase(stdscr);
    curs_set(0);
    mvwaddnstr(stdscr, 0, 0, request.c_str(), std::max(COLS, 0));
    wnoutrefresh(stdscr);
    doupdate();
  }

  int pairOf(uint32_t foreground, uint32_t background) {
    if (depth_ == ColourDepth::kNone) return 0;
    const uint64_t key = (uint64_t{foreground} << 32) | background;
    if (auto found = pairs_.find(key); found != pairs_.end()) return found->second;
    int pair = alloc_pair(static_cast<int>(foreground), static_cast<int>(background));
    if (pair < 0) pair = 0;
    pairs_[key] = pair;
    return pair;
  }

  // Puts one cell in terminal colours (colour numbers as the terminal takes
  // them) with `extra` attributes.
  void putCell(int row, int column, char32_t symbol, uint32_t foreground, uint32_t background,
               attr_t extra) {
    putStyledCell(row, column, symbol, {pairOf(foreground, background), extra});
  }

  // A colour pair and the emphasis that stands in for colours a terminal
  // with few or none lacks.
  struct CellStyle {
    int pair = 0;
    attr_t extra = A_NORMAL;
  };

  void putStyledCell(int row, int column, char32_t symbol, CellStyle style) {
    const wchar_t text[2] = {static_cast<wchar_t>(symbol), L'\0'};
    cchar_t cell;
    setcchar(&cell, text, style.extra, 0, &style.pair);
    mvwadd_wch(stdscr, row, column, &cell);
  }

  // A cell of the program's colours (0xAARRGGBB). The style of each pair of
  // colours is worked out once: a text screen draws 2000 cells at every key.
  void putColouredCell(int row, int column, char32_t symbol, uint32_t foreground,
                       uint32_t background) {
    const uint64_t key = (uint64_t{foreground} << 32) | background;
    auto found = styles_.find(key);
    if (found == styles_.end()) found = styles_.emplace(key, styleOf(foreground, background)).first;
    putStyledCell(row, column, symbol, found->second);
  }

  CellStyle styleOf(uint32_t foreground, uint32_t background) {
    attr_t extra = A_NORMAL;
    if (depth_ == ColourDepth::kEight || depth_ == ColourDepth::kNone) {
      const int shade = layout::nearestAnsi16({static_cast<uint8_t>(foreground >> 16),
                                               static_cast<uint8_t>(foreground >> 8),
                                               static_cast<uint8_t>(foreground)});
      if (shade >= 8) extra |= A_BOLD;
      if (depth_ == ColourDepth::kNone && brightness(background) > brightness(foreground))
        extra |= A_REVERSE;
    }
    return {pairOf(terminal::terminalColour(depth_, foreground),
                   terminal::terminalColour(depth_, background)),
            extra};
  }

  static int brightness(uint32_t argb) {
    return static_cast<int>(((argb >> 16) & 255) + ((argb >> 8) & 255) + (argb & 255));
  }

  void drawText() {
    const layout::CellArea area = layout::textArea(COLS, LINES);
    const TextScreen& text = display_.text();
    const Palette& palette = display_.palette();
    for (int row = 1; row <= TextScreen::kRows; ++row) {
      for (int column = 1; column <= TextScreen::kColumns; ++column) {
        const Cell cell = text.at(row, column);
        putColouredCell(area.top + row - 1, area.left + column - 1,
                        cell.ch == 0 ? U' ' : cp437ToUnicode(cell.ch), palette.argb(cell.attr & 15),
                        palette.argb((cell.attr >> 4) & 7));
      }
    }
    const int row = text.cursorRow(), column = text.cursorColumn();
    const bool cursorShown = text.cursorVisible() && row >= 1 && row <= TextScreen::kRows &&
                             column >= 1 && column <= TextScreen::kColumns;
    curs_set(cursorShown ? 1 : 0);
    // A hidden cursor stays wherever the last change left it.
    leaveok(stdscr, cursorShown ? FALSE : TRUE);
    if (cursorShown) wmove(stdscr, area.top + row - 1, area.left + column - 1);
    wnoutrefresh(stdscr);
    doupdate();
  }

  void drawPicture(bool changed, bool waiting) {
    curs_set(0);
    leaveok(stdscr, TRUE);
    if (form_ != PictureForm::kSymbols) {
      imagePending_ = imagePending_ || changed;
      wnoutrefresh(stdscr);
      doupdate();
      if (waiting && imagePending_) drawPixelPicture();
      return;
    }
    const layout::CellArea area = layout::pictureArea(COLS, LINES);
    if (changed) {
      display_.render(picture_);
      const uint32_t background = layout::dominantColour(picture_);
      const std::vector<layout::TextRun> runs = layout::liftTexts(
          display_.graphics().shownTexts(), display_.palette(), background, area, picture_);
      encoder_->symbols(picture_, background, area.columns, area.rows, symbols_);
      for (int row = 0; row < area.rows; ++row) {
        for (int column = 0; column < area.columns; ++column) {
          const SymbolCell& cell = symbols_[static_cast<size_t>(row) * area.columns + column];
          const bool blank = isBlankSymbol(cell.symbol);
          putCell(area.top + row, area.left + column, blank ? U' ' : cell.symbol,
                  blank ? cell.background : cell.foreground, cell.background, A_NORMAL);
        }
      }
      for (const layout::TextRun& run : runs)
        for (size_t i = 0; i < run.text.size(); ++i)
          putColouredCell(run.row, run.column + static_cast<int>(i),
                          cp437ToUnicode(static_cast<uint8_t>(run.text[i])),
                          display_.palette().argb(run.colour), run.fills[i]);
    }
    wnoutrefresh(stdscr);
    doupdate();
  }

  // Sixel and kitty pictures: the cells under the picture stay blank for
  // ncurses, and the image is written over them, keeping 4:3.
  void drawPixelPicture() {
    imagePending_ = false;
    winsize size{};
    int cellWidth = 10, cellHeight = 20;
    if (ioctl(kOutput, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0 &&
        size.ws_xpixel > 0 && size.ws_ypixel > 0) {
      cellWidth = std::max(1, size.ws_xpixel / size.ws_col);
      cellHeight = std::max(1, size.ws_ypixel / size.ws_row);
    }
    const layout::CellArea area = layout::pictureArea(COLS, LINES);
    const int widthPixels = std::min(area.columns * cellWidth, area.rows * cellHeight * 4 / 3);
    const int columns = std::max(1, widthPixels / cellWidth);
    const int rows = std::max(1, widthPixels * 3 / 4 / cellHeight);
    display_.render(picture_);
    std::string bytes;
    if (form_ == PictureForm::kKitty) bytes += kKittyDeleteImages;
    // Save the cursor, move to the picture's corner, draw, restore: ncurses
    // keeps believing the cursor is where it left it.
    bytes +=
        "\x1b"
        "7";
    bytes += "\x1b[" + std::to_string(area.top + (area.rows - rows) / 2 + 1) + ";" +
             std::to_string(area.left + (area.columns - columns) / 2 + 1) + "H";
    bytes += encoder_->pixels(form_, picture_, columns, rows, cellWidth, cellHeight);
    bytes +=
        "\x1b"
        "8";
    writeBytes(bytes);
    imageShown_ = true;
  }

  // A kitty picture stays until it is deleted; a sixel one is gone once
  // ncurses draws the cells anew.
  void forgetImage() {
    if (imageShown_ && form_ == PictureForm::kKitty) writeBytes(kKittyDeleteImages);
    imageShown_ = false;
  }

  static void writeBytes(std::string_view bytes) {
    std::fflush(stdout);
    while (!bytes.empty()) {
      const ssize_t n = write(kOutput, bytes.data(), bytes.size());
      if (n <= 0) {
        if (n < 0 && errno == EINTR) continue;
        return;
      }
      bytes.remove_prefix(static_cast<size_t>(n));
    }
  }

  Display& display_;
  std::string terminalName_;
  SCREEN* screen_ = nullptr;
  PictureForm form_ = PictureForm::kSymbols;
  ColourDepth depth_ = ColourDepth::kNone;
  std::unique_ptr<terminal::PictureEncoder> encoder_;
  bool jobControl_ = true;
  std::unordered_map<int, KeyEvent> definedKeys_;
  terminal_keys::PrefixKeys prefix_;
  std::deque<KeyEvent> queue_;
  bool shift_ = false;
  std::unordered_map<uint64_t, int> pairs_;         // terminal colours -> pair
  std::unordered_map<uint64_t, CellStyle> styles_;  // program colours -> style
  PresentedState presented_;
  bool redrawAll_ = true;
  bool sizeRequestShown_ = false;
  bool imageShown_ = false;
  bool imagePending_ = false;  // a sixel or kitty picture not yet sent
  RgbImage picture_;
  std::vector<SymbolCell> symbols_;
  Clock::time_point lastPoll_{};
  Clock::time_point lastPresent_{};
};

}  // namespace

std::unique_ptr<Frontend> openTerminal(Display& display, TerminalGraphics graphics) {
  return std::make_unique<TerminalFrontend>(display, graphics);
}

}  // namespace kalmiro
