#pragma once

#include <string>
#include <string_view>

namespace kalmiro {

// Error number of reading past the end of a printer list or driver file.

// Reads a small text file either item by item (items end at a comma or the
// line end and lose their surrounding blanks) or line by line. Line ends may
// be LF or CR LF.
class ItemReader {
 public:
  // Reads the whole file. A missing file (or a directory) raises
  // Error::kFileNotFound with the name as text; other failures file errors.
  static ItemReader fromFile(const std::string& path);
  explicit ItemReader(std::string text) : text_(std::move(text)) {}

  bool atEnd() const { return pos_ >= text_.size(); }
  // Both raise Error::kEndOfFile ("Input past end of file") at the end.
  std::string readItem();
  std::string readLine();
  // An item as a number; raises Error::kMalformedNumber when it is none.
  double readNumber();

 private:
  std::string text_;
  size_t pos_ = 0;
};

// The bracket notation of control sequences: "[" starts a decimal number and
// "]" ends it, the number becoming one byte with that code ("[27]E" gives 27
// and 69); all other characters are copied. Raises Error::kMalformedNumber
// for an unclosed bracket, bracket text that is not a number 0..255, or a
// nested bracket.
std::string decodeSequence(std::string_view line);

// sequ: reads one line and returns it decoded.
std::string sequ(ItemReader& reader);

// A loaded printer driver file.
struct PrinterDriver {
  int type = 0;         // 0, 1 raster; 24 24-pin; 9 8 pins per pass; others print nothing
  double factor = 1;    // vertical scale factor for the adapter in use
  std::string init;     // initialisation sequence
  std::string setup;    // second set-up sequence
  std::string prefix;   // graphics-line prefix
  std::string closing;  // closing sequence
};

// The adapter letter that selects a driver section: "C" for "HIRES",
// otherwise the first letter of the mode name.
char adapterLetter(std::string_view screenMode);

// Parses a driver file: the printer type, items up to the one whose first
// non-blank character (upper-cased) is the adapter letter, the factor, and the
// four sequence lines. Raises Error::kEndOfFile when the letter or a line is
// missing, Error::kMalformedNumber for a bad number or sequence, and
// message kImproperData ("Improper data") for a factor outside 0 < f <= 24 or, for the pin
// printers 24 and 9, not a whole number.
PrinterDriver parsePrinterDriver(ItemReader& reader, std::string_view screenMode);

// The printer list (setting file) "programDir + programName + .PRN": line 1
// names the driver file of F9, line 2 that of F10.
std::string printerListPath(const std::string& programDir, const std::string& programName);

// The driver file name for hardcopy `k` (1 = F9, 2 = F10) from the list,
// read as whole lines; `lastFileName` is set to the list's name first. A
// missing line raises Error::kEndOfFile, a missing list Error::kFileNotFound.
std::string driverName(const std::string& listPath, int k, std::string& lastFileName);

// The two names of the printer setting file, as the installation dialogue
// edits them.
struct PrinterSettings {
  std::string f9;
  std::string f10;
  bool operator==(const PrinterSettings&) const = default;
};

// Reads the setting file, creating it empty when missing; a missing line
// reads as empty and read errors are ignored (the names stay empty), as is
// anything but a regular file and a line of more than 256 characters.
PrinterSettings loadPrinterSettings(const std::string& path);

// Writes the two names as the file's two lines unless they equal `old`,
// replacing the whole file so that a failed write keeps the old one.
// Returns true when written; raises the errors of replaceFile.
bool savePrinterSettings(const std::string& path, const PrinterSettings& old,
                         const PrinterSettings& updated);

// The installation dialogue's start: "f9,f10" with each name cut before its
// first "." and in lower case. A name without "." gives nothing, and so
// does one whose stem is no name the dialogue could take (a damaged file).
std::string printerDialogueDefault(const PrinterSettings& settings);

// The names the dialogue left in lastFileName ("f9.drv,f10.drv"); an empty
// field gives an empty line, so that leaving the fields empty writes nothing.
PrinterSettings chosenPrinterSettings(const std::string& lastFileName);

}  // namespace kalmiro
