#pragma once

#include <cstdint>
#include <filesystem>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace kalmiro {

// Item streams: the file form of mask data files, screen files and the help
// index. A file is the line "KALMIRO ITEMS" followed by one record per item:
// its byte count in decimal, a line feed, the bytes and a line feed. Items
// may hold any bytes, and a reader can tell a complete file from a cut one.

// The bytes of the item-stream line, and of the record of an item of `size`
// bytes: what size caps are made of.
inline constexpr std::uintmax_t kItemHeaderBytes = 14;
constexpr std::uintmax_t itemRecordBytes(std::uintmax_t size) {
  std::uintmax_t digits = 1;
  for (std::uintmax_t rest = size; rest >= 10; rest /= 10) ++digits;
  return digits + 1 + size + 1;
}

struct ItemReadResult {
  std::vector<std::string> items;
  bool complete = true;  // false when the file ends inside an item or is damaged
};

// Reads every complete item of the file. A missing file raises Error 6001
// (file not found); one that is not a regular file, is larger than
// `maxBytes` or does not start with the item-stream line raises Error 6003
// (wrong file type); other read failures raise Error 6004. A damaged or cut
// file returns the items before the damage with `complete` false.
ItemReadResult readItems(const std::filesystem::path& path, std::uintmax_t maxBytes);
// The same for a stream already open (Error 6003 for a foreign header).
ItemReadResult readItems(std::istream& in);
// The bytes of a file holding `items`.
std::string encodeItems(const std::vector<std::string>& items);

// Writes `bytes` as the whole file `path`: into a temporary file in the same
// folder, renamed over the old file only when complete, so a failed write
// leaves the old file as it was. An old file that is not a regular file
// (a FIFO, a directory) raises Error 6003 and one the user may not write
// (no write permission by its mode, even for root, or by access()) Error
// 6004; either stays untouched. A full disk (or a file larger than allowed)
// raises Error 6005, any other write failure Error 6004.
void replaceFile(const std::filesystem::path& path, const std::string& bytes);

// Writes the items as the whole file, through replaceFile.
void writeItems(const std::filesystem::path& path, const std::vector<std::string>& items);

// Encodes and decodes numbers as items (the help index).
std::string numberItem(double value);
// Error 6003 when the item is not a number.
double itemNumber(const std::string& item);

// unsave: deletes a file, ignoring every error.
void unsave(const std::filesystem::path& path);

// The names of the files in `folder` whose extension equals `extension`
// (letters compared without case), sorted by their upper-case form.
std::vector<std::string> listFiles(const std::filesystem::path& folder, std::string_view extension);

// True when `name` is a file-name stem the file dialogue accepts: 1 to 8
// characters from a..z, "_" and 0..9. Such a stem can never name a path.
bool validStem(std::string_view name);

}  // namespace kalmiro
