/*
 * Turns per-topic UTF-8 fragments into one code page 437 documentation file. readDocFragments
 * collects a folder's fragments by topic key, checkDocFragment reports each fragment's problems,
 * and assembleDoc joins them in key order. The assembly does not repeat the checks. Check and
 * assembly both use splitLines, so they see the same lines.
 */
#include "data/doc_assembly.h"

#include <fstream>
#include <sstream>

#include "platform/code_page.h"
#include "platform/utf8.h"

namespace kalmiro {

namespace {

std::vector<std::string> splitLines(const std::string& text) {
  // getline yields no empty line after a final newline, and the CR of a CR LF end is removed, so
  // "a\r\nb\r\n" gives "a" and "b".
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  // Trailing empty lines carry nothing.
  while (!lines.empty() && lines.back().find_first_not_of(' ') == std::string::npos)
    lines.pop_back();
  return lines;
}

}  // namespace

bool isDocTopic(const std::string& key) {
  // Only upper-case item letters count: "2C" is a topic, while "2c", "7A", "20" and "211" are not.
  return key.size() == 2 && key[0] >= '0' && key[0] <= '6' &&
         std::string_view("123456789ABC").find(key[1]) != std::string_view::npos;
}

std::vector<std::string> checkDocFragment(const std::string& key, const std::string& utf8) {
  std::vector<std::string> problems;
  std::vector<std::string> lines = splitLines(utf8);
  // The count is taken after trailing blank lines are dropped, so they do not count toward the
  // 200.
  if (lines.size() > static_cast<size_t>(kDocMaxLines))
    problems.push_back(key + ": " + std::to_string(lines.size()) + " lines, at most " +
                       std::to_string(kDocMaxLines));
  for (size_t n = 0; n < lines.size(); ++n) {
    const std::string where = key + " line " + std::to_string(n + 1) + ": ";
    size_t width = 0;
    bool tab = false;
    bool unshown = false;
    // width counts characters, not bytes, because decodeUtf8 moves pos past a whole character: "µ"
    // is two bytes but one column.
    for (size_t pos = 0; pos < lines[n].size(); ++width) {
      char32_t code = decodeUtf8(lines[n], pos);
      if (code == U'\t')
        tab = true;
      else if (code < 32 || unicodeToCp437(code) == 0)
        unshown = true;
    }
    if (tab) problems.push_back(where + "tab character");
    if (unshown) problems.push_back(where + "a character code page 437 cannot show");
    if (width > static_cast<size_t>(kDocLineWidth))
      problems.push_back(where + std::to_string(width) + " characters, at most " +
                         std::to_string(kDocLineWidth));
  }
  return problems;
}

std::string assembleDoc(const std::map<std::string, std::string>& fragments) {
  std::string doc;
  // std::map orders the keys by bytes, so "19" comes before "1A" and all of section 0 comes before
  // section 1.
  for (const auto& [key, text] : fragments) {
    if (!isDocTopic(key)) continue;
    std::vector<std::string> lines = splitLines(text);
    if (lines.empty()) continue;
    for (size_t n = 0; n < lines.size(); ++n) {
      // The start marker byte, the two key characters and four blanks make the same 7 columns as
      // the blank margin. For key "21" with lines "A" and "B" the output is the marker with "21
      // A", then "       B", then the end marker with "21" and an empty line, all ending in CR LF.
      std::string margin = n == 0 ? std::string("\xAE") + key + "    " : std::string(7, ' ');
      std::string line = utf8ToCp437(lines[n]);
      while (!line.empty() && line.back() == ' ') line.pop_back();
      doc += margin + line + "\r\n";
    }
    doc += std::string("\xAF") + key + "\r\n\r\n";
  }
  return doc;
}

std::map<std::string, std::string> readDocFragments(const std::filesystem::path& folder) {
  std::map<std::string, std::string> fragments;
  std::error_code ec;
  // With the error_code form, an unreadable folder gives an empty map, and an error partway stops
  // the walk with what was read so far. Subfolders are not entered.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    const auto& path = it->path();
    if (path.extension() != ".txt" || !isDocTopic(path.stem().string())) continue;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    fragments[path.stem().string()] = text.str();
  }
  return fragments;
}

}  // namespace kalmiro
