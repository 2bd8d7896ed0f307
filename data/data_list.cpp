/*
 * Parses a DataList source once, in the constructor, into a vector of text or number items, and
 * turns each text into code page 437 as it is stored. The read methods then hand the items out in
 * order through take, which advances the shared cursor next_. Every parse or read failure raises
 * Error 4001.
 */
#include "data/data_list.h"

#include <cctype>
#include <cstdlib>

#include "platform/error.h"
#include "platform/utf8.h"

namespace kalmiro {

DataList::DataList(std::string_view source) {
  size_t pos = 0;
  auto skipBlanks = [&] {
    while (pos < source.size() && std::isspace(static_cast<unsigned char>(source[pos]))) ++pos;
  };
  auto fail = [&](const char* what) {
    throw Error(4001, std::string("Data list: ") + what + " at offset " + std::to_string(pos));
  };
  skipBlanks();
  while (pos < source.size()) {
    // A text runs to the next double quote and has no escape, so no text can hold a quote. An
    // unmatched quote fails with the offset of the opening one.
    if (source[pos] == '"') {
      size_t close = source.find('"', pos + 1);
      if (close == std::string_view::npos) fail("unclosed text");
      items_.emplace_back(utf8ToCp437(source.substr(pos + 1, close - pos - 1)));
      pos = close + 1;
    } else {
      std::string number;
      // A number is every character up to a comma or blank, and strtod must use all of it: "1e3"
      // gives 1000, while "12x", or an empty item between two commas, fails.
      while (pos < source.size() && source[pos] != ',' &&
             !std::isspace(static_cast<unsigned char>(source[pos])))
        number += source[pos++];
      char* end = nullptr;
      double value = std::strtod(number.c_str(), &end);
      if (number.empty() || *end != '\0') fail("malformed number");
      items_.emplace_back(value);
    }
    skipBlanks();
    // A final comma followed only by blanks is accepted and adds no item. An empty source gives an
    // empty list.
    if (pos < source.size()) {
      if (source[pos] != ',') fail("missing comma");
      ++pos;
      skipBlanks();
    }
  }
}

const DataList::Item& DataList::take() {
  // next_ moves past the item even when its kind is then rejected, so the error's item number is
  // the 1-based position of the wrong item.
  if (atEnd()) throw Error(4001, "Data list: read past the end");
  return items_[next_++];
}

std::string DataList::readText() {
  const Item& item = take();
  if (const auto* text = std::get_if<std::string>(&item)) return *text;
  throw Error(4001, "Data list: text expected at item " + std::to_string(next_));
}

double DataList::readNumber() {
  const Item& item = take();
  if (const auto* number = std::get_if<double>(&item)) return *number;
  throw Error(4001, "Data list: number expected at item " + std::to_string(next_));
}

}  // namespace kalmiro
