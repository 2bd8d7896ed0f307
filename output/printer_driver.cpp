/*
 * Reads printer driver files and the printer list, and keeps the two-line F9/F10 settings file.
 * ItemReader loads a whole small regular file at once and hands out lines, items ended by a comma
 * or line end, and numbers. parsePrinterDriver reads a type number and skips items until one
 * starts with the screen's adapter letter. It then reads the scale factor and four bracket-coded
 * byte sequences. driverName picks line k of the list and records the path for error messages, and
 * the settings functions read, compare and rewrite the driver names.
 */
#include "output/printer_driver.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "data/messages.h"
#include "output/dump_files.h"
#include "platform/display_mode.h"
#include "platform/error.h"
#include "platform/file_io.h"
#include "platform/text_trim.h"
#include "ui/item_file.h"

namespace kalmiro {

namespace fs = std::filesystem;

namespace {

// 64 KiB, far above any driver or list file.
constexpr std::uintmax_t kMaxDriverBytes = 1 << 16;

// Shared by every reader call made when nothing is left to read.
[[noreturn]] void endOfFile() {
  throw Error(Error::kEndOfFile, "Input past end of file");
}

}  // namespace

ItemReader ItemReader::fromFile(const std::string& path) {
  // A folder under the name counts as no file.
  if (std::error_code code; std::filesystem::is_directory(path, code))
    throw Error(Error::kFileNotFound, path);
  // Driver and list files are a few kilobytes; a FIFO or a device under the
  // name is not read, so it cannot block the program.
  return ItemReader(readRegularFileOrRaise(path, kMaxDriverBytes));
}

std::string ItemReader::readLine() {
  if (atEnd()) endOfFile();
  // A last line without a line feed ends at the text's end. For example, "A\r\nB" gives "A" (the
  // CR dropped), then "B".
  size_t end = text_.find('\n', pos_);
  if (end == std::string::npos) end = text_.size();
  std::string line = text_.substr(pos_, end - pos_);
  pos_ = end + 1;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

std::string ItemReader::readItem() {
  if (atEnd()) endOfFile();
  // A line end also ends an item, so "24,C" on one line and "24" and "C" on two lines read the
  // same.
  size_t end = text_.find_first_of(",\n", pos_);
  if (end == std::string::npos) end = text_.size();
  std::string item = text_.substr(pos_, end - pos_);
  pos_ = end + 1;
  if (!item.empty() && item.back() == '\r') item.pop_back();
  return trimmed(item, " \t");
}

double ItemReader::readNumber() {
  std::string item = readItem();
  char* end = nullptr;
  errno = 0;
  // An empty item is an error rather than 0. Trailing text such as "2x" leaves end on 'x' and is
  // refused too.
  double value = item.empty() ? 0 : std::strtod(item.c_str(), &end);
  if (item.empty() || *end != '\0' || errno == ERANGE || !std::isfinite(value))
    throw Error(Error::kMalformedNumber, "Not a number: " + item);
  return value;
}

std::string decodeSequence(std::string_view line) {
  std::string out;
  size_t i = 0;
  while (i < line.size()) {
    char c = line[i++];
    // Text outside brackets is copied byte for byte, so "[27]@" gives the bytes 27 and '@'.
    if (c != '[') {
      out += c;
      continue;
    }
    size_t close = line.find(']', i);
    if (close == std::string_view::npos)
      throw Error(Error::kMalformedNumber, "Unclosed bracket in \"" + std::string(line) + "\"");
    std::string number = trimmed(line.substr(i, close - i), " \t");
    // One to three digits after trimming: "[ 27 ]" passes, while "[-1]" and "[1000]" fail here and
    // "[300]" fails the range test.
    bool digits = !number.empty() && number.size() <= 3 &&
                  number.find_first_not_of("0123456789") == std::string::npos;
    int code = digits ? std::stoi(number) : -1;
    if (code < 0 || code > 255)
      throw Error(Error::kMalformedNumber,
                  "Not a byte code: [" + std::string(line.substr(i, close - i)) + "]");
    out += static_cast<char>(code);
    i = close + 1;
  }
  return out;
}

std::string sequ(ItemReader& reader) {
  return decodeSequence(reader.readLine());
}

char adapterLetter(std::string_view screenMode) {
  if (screenMode == display_mode::kHires) return 'C';
  // An empty mode gives a blank, which no trimmed, non-empty item starts with, so the search below
  // runs to the end of the file.
  if (screenMode.empty()) return ' ';
  return static_cast<char>(std::toupper(static_cast<unsigned char>(screenMode.front())));
}

PrinterDriver parsePrinterDriver(ItemReader& reader, std::string_view screenMode) {
  PrinterDriver driver;
  double type = reader.readNumber();
  // Only a whole number below 1000 in size is kept, so 24.0 gives 24 and 9.5 gives -1.
  driver.type = (type == std::floor(type) && std::abs(type) < 1000) ? static_cast<int>(type) : -1;
  const char letter = adapterLetter(screenMode);
  for (;;) {
    std::string item = reader.readItem();
    // The match ignores case. With no matching item, readItem ends the search with kEndOfFile.
    if (!item.empty() && std::toupper(static_cast<unsigned char>(item.front())) == letter) break;
  }
  driver.factor = reader.readNumber();
  // A factor above 24 would leave pin printers with empty bands and raster
  // printers repeating a row without end.
  bool pins = driver.type == 24 || driver.type == 9;
  // The factor must lie in (0, 24], and pin printers need a whole one. For example, 2.5 passes for
  // type 0 but raises kImproperData for type 24.
  if (!(driver.factor > 0 && driver.factor <= 24) ||
      (pins && driver.factor != std::floor(driver.factor)))
    raiseMessage(Msg::kImproperData);
  // Each sequence is a whole line read after the factor's item, in the order init, setup, prefix,
  // closing.
  driver.init = sequ(reader);
  driver.setup = sequ(reader);
  driver.prefix = sequ(reader);
  driver.closing = sequ(reader);
  return driver;
}

std::string printerListPath(const std::string& programDir, const std::string& programName) {
  return programDir + programName + ".PRN";
}

std::string driverName(const std::string& listPath, int k, std::string& lastFileName) {
  // Set before the list is opened, so a missing list is reported under its own path.
  lastFileName = listPath;
  ItemReader list = ItemReader::fromFile(listPath);
  std::string name = list.readLine();
  // Any k other than 2 keeps the first line.
  if (k == 2) name = list.readLine();
  return trimmed(name, " \t");
}

PrinterSettings loadPrinterSettings(const std::string& path) {
  PrinterSettings settings;
  std::error_code ec;
  fs::file_status status = fs::status(path, ec);
  // A missing file is created empty, and the settings stay empty.
  if (status.type() == fs::file_type::not_found) {
    std::ofstream create(path, std::ios::app);
    return settings;
  }
  // Anything but a regular file (a FIFO would block the open) reads as
  // empty, like a file that cannot be read.
  if (status.type() != fs::file_type::regular) return settings;
  std::ifstream in(path, std::ios::binary);
  // Two short lines are all the file holds; a damaged one is not read whole.
  constexpr std::streamsize kMaxLine = 256;
  auto line = [&in](std::string& name) {
    name.clear();
    char c;
    while (in.get(c) && c != '\n') {
      // An overlong line is dropped and the stream failed, so the F10 line then reads empty as
      // well.
      if (static_cast<std::streamsize>(name.size()) >= kMaxLine) {
        name.clear();
        in.setstate(std::ios::failbit);
        return;
      }
      name += c;
    }
    if (!name.empty() && name.back() == '\r') name.pop_back();
  };
  line(settings.f9);
  line(settings.f10);
  return settings;
}

bool savePrinterSettings(const std::string& path, const PrinterSettings& old,
                         const PrinterSettings& updated) {
  // Nothing is written when the settings are unchanged. The result tells whether the file was
  // replaced.
  if (updated == old) return false;
  // Replaced whole, so a failed write keeps the old setting.
  replaceFile(path, updated.f9 + "\n" + updated.f10 + "\n");
  return true;
}

std::string printerDialogueDefault(const PrinterSettings& settings) {
  auto stem = [](const std::string& name) {
    // The stem is the lower-cased text before the first dot, kept only when validStem accepts it.
    // A name without a dot gives "".
    size_t dot = name.find('.');
    if (dot == std::string::npos) return std::string();
    std::string part = lowerCase(name.substr(0, dot));
    return validStem(part) ? part : std::string();
  };
  return stem(settings.f9) + "," + stem(settings.f10);
}

PrinterSettings chosenPrinterSettings(const std::string& lastFileName) {
  size_t comma = lastFileName.find(',');
  // A bare ".drv" stands for no driver. The text splits at its first comma, so "a.drv,.drv" gives
  // "a.drv" and "".
  auto name = [](std::string part) { return part == ".drv" ? std::string() : part; };
  if (comma == std::string::npos) return {name(lastFileName), ""};
  return {name(lastFileName.substr(0, comma)), name(lastFileName.substr(comma + 1))};
}

}  // namespace kalmiro
