#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kalmiro {

// A fixed table written as a comma-separated list of quoted texts and
// numbers, read item by item in order. Source texts are UTF-8; texts come
// out as code page 437 bytes.
class DataList {
 public:
  // Parses the list; a malformed list is a programming error and raises
  // kalmiro::Error naming the position.
  explicit DataList(std::string_view source);

  bool atEnd() const { return next_ >= items_.size(); }
  // Reads the next item as a text (numbers are not converted) or a number;
  // reading past the end or the wrong kind raises kalmiro::Error.
  std::string readText();
  double readNumber();
  int readInt() { return static_cast<int>(readNumber()); }
  void restore() { next_ = 0; }

 private:
  using Item = std::variant<std::string, double>;
  const Item& take();

  std::vector<Item> items_;
  size_t next_ = 0;
};

}  // namespace kalmiro
